// The town loaded round after round the way a player does it: the menu's play control, a walk into the quest
// place of a visit home, the yard and the rooms with their dialogues tapped through, the way back to the town,
// and the pause menu's way back to the menu. It runs on the real content with one change: the town's quest 20
// is the visit home of quest 15, and since the quest manager brings any index past 20 back to 20, every round
// is the same visit.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/store/SavedSettings.h"

namespace rounds {

constexpr double kFirst = 4;    // the menu is up from 3.5 s
constexpr double kLength = 20;  // game seconds of one round, menu to menu

// When round `n` (from 0) presses play; the menu of the round before has been up for a second by then.
inline double Start(int n) { return kFirst + kLength * n; }

// Script lines of round `n`. The town is up 2.5 s after play; the player runs east along the main street from the
// quest's spawn point (-36, -3) and north into its place at (-20, 4.5); the taps carry the three dialogues on;
// the town is back 15.5 s into the round, the menu 2 s after the pause panel's menu button.
inline std::string Script(int n) {
  const double t = Start(n);
  std::string s = fmt::format("{:.2f} click Canvas/PlayButton\n{:.2f} stick 1 0\n{:.2f} stick 0 1\n", t, t + 3, t + 5.3);
  s += fmt::format("{:.2f} stick 0 0\n{:.2f} click Canvas/Hud/EnterBtn\n", t + 6.4, t + 6.6);
  for (int i = 0; i < 35; ++i) s += fmt::format("{:.2f} tap\n", t + 7 + 0.2 * i);
  return s + fmt::format("{:.2f} click Canvas/PauseButton\n{:.2f} click Canvas/PausePanel/MenuButton\n", t + 16, t + 16.5);
}

// Links every entry of the folder `from` into the new folder `to` but those named in `except`.
inline void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::initializer_list<std::string_view> except) {
  std::filesystem::create_directories(to);
  for (auto& entry : std::filesystem::directory_iterator(from))
    if (std::find(except.begin(), except.end(), entry.path().filename().string()) == except.end())
      std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
}

// An assets folder in `dir`: links to the real content, a town whose quest 20 is quest 15's record, and an ad
// network whose service is a port nobody answers on, so an ad service started for a demo changes no round.
inline std::filesystem::path Assets(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path real = fs::path(ZARN_SOURCE_DIR) / "assets";
  const fs::path out = dir / "assets";
  fs::remove_all(out);
  LinkAllBut(real, out, {"scenes", "ads"});
  LinkAllBut(real / "scenes", out / "scenes", {"Gameplay.json"});
  LinkAllBut(real / "ads", out / "ads", {"network.json"});
  nlohmann::json town = nlohmann::json::parse(std::ifstream(real / "scenes/Gameplay.json"));
  for (auto& object : town["objects"]) {
    if (!object.contains("components")) continue;
    for (auto& component : object["components"])
      if (component["type"] == "New_QuestManager") component["quests"][20] = "quests/15_grandfathers_chest.json";
  }
  std::ofstream(out / "scenes/Gameplay.json") << town.dump(1);
  nlohmann::json network = nlohmann::json::parse(std::ifstream(real / "ads/network.json"));
  network["service"] = "http://127.0.0.1:1";
  std::ofstream(out / "ads/network.json") << network.dump(1);
  return out;
}

// The saved keys of an installation past the home intro, at quest 20.
inline void Seed(engine::SavedSettings& store) {
  for (auto [key, value] : {std::pair{"HomeDialoguePlayed", 1}, {"IsFirstTime", 1}, {"Coins", 1000},
                            {"currentQuestIndex", 20}, {"previousQuestIndex", 19}})
    store.SetInt(key, value);
  store.Save();
}

}  // namespace rounds
