// Runs the real game on a fixture story: the repository's assets with the town's quest list replaced
// and the saved store seeded, so a scenario starts at the quest it is about.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ZarnRun.h"
#include "platform/store/SavedSettings.h"

namespace scenario {

// One frame of game time, and a hair: how near a traced time must come to when it is due.
inline constexpr double kFrame = 1.0 / 60 + 1e-6;

// An assets folder in `dir`: links to the real assets, "story" to tests/scenario/stories/<story>, and a town
// whose quest manager plays `quests` (paths under story/quests/, without ".json").
inline std::filesystem::path StoryAssets(const std::filesystem::path& dir, const std::string& story,
                                         const std::vector<std::string>& quests) {
  namespace fs = std::filesystem;
  const fs::path real = fs::path(ZARN_SOURCE_DIR) / "assets";
  const fs::path out = dir / "assets";
  fs::remove_all(out);
  fs::create_directories(out / "scenes");
  for (auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), out / entry.path().filename());
  for (auto& entry : fs::directory_iterator(real / "scenes"))
    if (entry.path().filename() != "Gameplay.json") fs::create_symlink(entry.path(), out / "scenes" / entry.path().filename());
  fs::create_directory_symlink(fs::path(ZARN_SOURCE_DIR) / "tests/scenario/stories" / story, out / "story");
  nlohmann::json town = nlohmann::json::parse(std::ifstream(real / "scenes/Gameplay.json"));
  nlohmann::json list = nlohmann::json::array();
  for (auto& q : quests) list.push_back("story/quests/" + q + ".json");
  for (auto& object : town["objects"]) {
    if (!object.contains("components")) continue;
    for (auto& component : object["components"])
      if (component["type"] == "New_QuestManager") component["quests"] = list;
  }
  std::ofstream(out / "scenes/Gameplay.json") << town.dump(1);
  return out;
}

// Writes saved keys into the store of `dir` before a run, as an earlier run would have left them.
inline void Seed(const std::filesystem::path& dir, const std::map<std::string, int>& keys) {
  engine::SavedSettings store(dir / "data");
  for (auto& [key, value] : keys) store.SetInt(key, value);
  store.Save();
}

// A store of an installation past the home intro, at quest `index`, with `coins`.
inline void SeedAt(const std::filesystem::path& dir, int index, int coins = 1000) {
  Seed(dir, {{"HomeDialoguePlayed", 1}, {"IsFirstTime", 1}, {"Coins", coins}, {"currentQuestIndex", index},
             {"previousQuestIndex", index - 1}});
}

// Script lines: play pressed at 4 s (the town loads at 6.5 s), then taps every 0.2 s until `until`,
// which carry any dialogue through line by line.
inline std::string PlayAndTap(double until, const std::string& more = "") {
  std::string s = "4 click Canvas/PlayButton\n";
  for (int i = 0; 7.1 + 0.2 * i < until; ++i) s += std::to_string(7.1 + 0.2 * i) + " tap\n";
  return s + more;
}

inline double TimeOf(const nlohmann::json& e) { return e["t"].get<double>(); }

// The quest indices started, in order.
inline std::vector<int> QuestStarts(const Run& run) {
  std::vector<int> out;
  for (auto& e : run.Find("quest_start")) out.push_back(e["index"].get<int>());
  return out;
}

// The cutscene steps, in order.
inline std::vector<std::string> Steps(const Run& run) {
  std::vector<std::string> out;
  for (auto& e : run.Find("cutscene")) out.push_back(e["step"].get<std::string>());
  return out;
}

// The first event of kind `ev` matching `match`, or a null value.
inline nlohmann::json First(const Run& run, const std::string& ev, const nlohmann::json& match = nlohmann::json::object()) {
  auto all = run.Find(ev, match);
  return all.empty() ? nlohmann::json() : all.front();
}

}  // namespace scenario
