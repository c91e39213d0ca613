#include "platform/content/ContentCheck.h"

#include <algorithm>

#include "platform/content/BuildList.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFormat.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

bool Under(const std::string& relative, const char* folder) { return relative.rfind(folder, 0) == 0; }

// One file as the game would load it: scenes and templates completely, data assets by their shape (the game's
// check loads them through the cache with what they refer to).
void CheckFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir) {
  std::string relative = file.lexically_relative(assetsDir).generic_string();
  if (relative == "build.json") return;
  if (Under(relative, "scenes/")) return SceneLoader::Check(file.stem().string(), assetsDir);
  if (Under(relative, "templates/")) {
    LoadContext ctx{"check", assetsDir, nullptr};
    AssetCache::Get<TemplateAsset>(relative, ctx, "");
    return;
  }
  ContentFormat::Format(file, assetsDir);
}

// Guards one step: its fault is reported and the check goes on with the next.
template <class F>
void Step(ContentReport& report, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    report.errors.push_back(e.what());
  }
}

}  // namespace

ContentReport ContentCheck::Run(const std::filesystem::path& assetsDir, const GameCheck& game) {
  ContentReport report;
  Log::Stream().Add(&report, [&report](const std::string& message, const std::string&, LogType type) {
    if (type == LogType::Warning) report.warnings.push_back(message);
    else if (type != LogType::Log) report.errors.push_back(message);
  });
  std::vector<std::string> scenes;
  Step(report, [&] { scenes = BuildList::Names(assetsDir); });
  for (size_t i = 0; i < scenes.size(); ++i)
    if (!std::filesystem::exists(assetsDir / "scenes" / (scenes[i] + ".json")))
      report.errors.push_back(DisplayName(assetsDir / "build.json", assetsDir) + ": scenes[" + std::to_string(i) +
                              "]: no scene file for \"" + scenes[i] + "\"");
  for (const auto& file : ContentFormat::Files(assetsDir)) Step(report, [&] { CheckFile(file, assetsDir); });
  if (game) Step(report, [&] { game(assetsDir, report); });
  Log::Stream().Remove(&report);
  // A file loaded by several checks logs its warning once per load; each is one finding.
  for (auto* list : {&report.errors, &report.warnings}) {
    std::vector<std::string> seen;
    for (auto& line : *list)
      if (std::find(seen.begin(), seen.end(), line) == seen.end()) seen.push_back(line);
    *list = std::move(seen);
  }
  return report;
}

}  // namespace engine
