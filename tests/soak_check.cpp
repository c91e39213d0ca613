// soak-check: opens a data folder's saved settings the way the game does (integrity and shape checks, a damaged
// store moved aside) and prints, as one JSON line, what the opening said and the values of the keys asked for.
// Usage: soak-check DATA_DIR [KEY:int|float|string ...]
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/SavedSettings.h"

namespace {

nlohmann::json ValueOf(const engine::SavedSettings& store, const std::string& key, const std::string& type) {
  if (!store.HasKey(key)) return nullptr;
  if (type == "int") return store.GetInt(key);
  if (type == "float") return store.GetFloat(key);
  return store.GetString(key);
}

// Files the opening moved aside, here or left by an earlier one.
nlohmann::json AsideFiles(const std::filesystem::path& dir) {
  nlohmann::json out = nlohmann::json::array();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      out.push_back(entry.path().filename().string());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: soak-check DATA_DIR [KEY:TYPE ...]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  nlohmann::json said = nlohmann::json::array();
  const int owner = 0;
  engine::Log::SetEchoToStderr(false);
  engine::Log::Stream().Add(&owner, [&](const std::string& message, const std::string&, engine::LogType type) {
    if (type != engine::LogType::Log) said.push_back(message);
  });
  nlohmann::json keys = nlohmann::json::object();
  {
    engine::SavedSettings store(dir);
    for (int i = 2; i < argc; ++i) {
      std::string arg = argv[i];
      auto colon = arg.rfind(':');
      if (colon == std::string::npos) continue;
      keys[arg.substr(0, colon)] = ValueOf(store, arg.substr(0, colon), arg.substr(colon + 1));
    }
  }
  engine::Log::Stream().Remove(&owner);
  nlohmann::json out = {{"said", said}, {"aside", AsideFiles(dir)}, {"keys", keys}};
  std::printf("%s\n", out.dump().c_str());
  return 0;
}
