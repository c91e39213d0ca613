// Runs the real game headless on real content and reads back its trace.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenario {

struct Run {
  int exitCode = -1;
  std::string output;                 // stdout and stderr together
  std::vector<nlohmann::json> trace;  // one event a line

  // Events of kind `ev` whose fields include every field of `match`.
  std::vector<nlohmann::json> Find(const std::string& ev, const nlohmann::json& match = nlohmann::json::object()) const {
    std::vector<nlohmann::json> out;
    for (auto& e : trace) {
      if (e.value("ev", "") != ev) continue;
      bool all = true;
      for (auto it = match.begin(); it != match.end(); ++it) all = all && e.contains(it.key()) && e[it.key()] == it.value();
      if (all) out.push_back(e);
    }
    return out;
  }
};

// The folders TempDir made, removed when the test program ends.
inline struct TempDirs {
  std::vector<std::filesystem::path> made;
  ~TempDirs() {
    std::error_code ignored;
    for (auto& dir : made) std::filesystem::remove_all(dir, ignored);
  }
} tempDirs;

// A fresh temporary folder for one test.
inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("zarn-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  tempDirs.made.push_back(dir);
  return dir;
}

// The `zarn --headless` command line that plays `script` in `dir` on `assets`, tracing to dir/trace.jsonl.
inline std::string ZarnCommand(const std::filesystem::path& dir, double until, const std::string& script,
                               const std::string& extraArgs = "",
                               const std::filesystem::path& assets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets") {
  auto scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  return std::string(ZARN_BINARY_DIR) + "/app/zarn/zarn --headless --assets " + assets.string() + " --until " +
         std::to_string(until) + " --script " + scriptFile.string() + " --trace " + (dir / "trace.jsonl").string() +
         " --data-dir " + (dir / "data").string() + " " + extraArgs;
}

// The bytes of a file, e.g. the store, to tell that a run left it as it was.
inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The complete lines of dir/trace.jsonl so far (a line still being written is left out).
inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& dir) {
  std::ifstream in(dir / "trace.jsonl");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<nlohmann::json> trace;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    if (end > at) trace.push_back(nlohmann::json::parse(text.substr(at, end - at)));
  return trace;
}

// Runs `zarn --headless` with the given script text and extra arguments, in `dir`, on `assets`, within a deadline.
inline Run RunZarn(const std::filesystem::path& dir, double until, const std::string& script,
                   const std::string& extraArgs = "",
                   const std::filesystem::path& assets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets") {
  // A run still going after this is a hang: `timeout` ends it, and the exit code reads 124.
  constexpr int kDeadlineSeconds = 240;
  std::string cmd = "timeout -k 5 " + std::to_string(kDeadlineSeconds) + " " + ZarnCommand(dir, until, script, extraArgs, assets) +
                    " 2>&1";
  Run run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  char buf[4096];
  for (size_t n; pipe && (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) run.output.append(buf, n);
  int status = pipe ? ::pclose(pipe) : -1;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.trace = ReadTrace(dir);
  return run;
}

// The local ad server program.
inline const std::string kAdServer = std::string(ZARN_BINARY_DIR) + "/app/ad-server/ad-server";

// The real content, its ad network asking `service` (the rest linked, not copied).
inline std::filesystem::path AssetsAsking(const std::filesystem::path& dir, const std::string& service) {
  namespace fs = std::filesystem;
  const fs::path real = fs::path(ZARN_SOURCE_DIR) / "assets";
  const fs::path assets = dir / "assets";
  fs::create_directories(assets / "ads");
  for (auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "ads") fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (auto& entry : fs::directory_iterator(real / "ads"))
    if (entry.path().filename() != "network.json") fs::create_symlink(entry.path(), assets / "ads" / entry.path().filename());
  auto settings = nlohmann::json::parse(std::ifstream(real / "ads/network.json"));
  settings["service"] = service;
  std::ofstream(assets / "ads/network.json") << settings.dump(1);
  return assets;
}

}  // namespace scenario
