// The delivery job on the real town: the player is steered with stick lines to the post, then to each
// drop-off the trace names, one leg a run; three deliveries put 60 coins into the purse.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "StoryRun.h"

using namespace scenario;

namespace {

struct Point {
  double x, z;
};

constexpr double kRunSpeed = 7;  // the town player's run, at full tilt
constexpr Point kHub{0, -3};  // open road: every leg between the houses passes it

nlohmann::json Asset(const std::string& relative) {
  return nlohmann::json::parse(std::ifstream(std::filesystem::path(ZARN_SOURCE_DIR) / "assets" / relative));
}

// The town's post, and where the story puts the player when the town is entered at quest `index`.
Point Post() {
  const nlohmann::json town = Asset("scenes/Gameplay.json");
  for (auto& o : town["objects"])
    for (auto& c : o.value("components", nlohmann::json::array()))
      if (c["type"] == "Gameplay_Post") return {o["position"][0].get<double>(), o["position"][2].get<double>()};
  return {};
}
Point SpawnAt(int index) {
  const nlohmann::json town = Asset("scenes/Gameplay.json");
  for (auto& o : town["objects"])
    for (auto& c : o.value("components", nlohmann::json::array()))
      if (c["type"] == "New_QuestManager") {
        auto at = Asset(c["quests"][index].get<std::string>()).value("questSpawnPoint", nlohmann::json{0, 0, 0});
        return {at[0].get<double>(), at[2].get<double>()};
      }
  return {};
}

// Stick lines that run the player in a straight line from `from` to `to`, starting at `t`; returns the end.
double Leg(std::ostringstream& script, double t, Point from, Point to) {
  const double dx = to.x - from.x, dz = to.z - from.z, d = std::hypot(dx, dz);
  if (d < 0.2) return t;
  script << t << " stick " << dx / d << " " << dz / d << "\n";
  t += d / kRunSpeed;
  script << t << " stick 0 0\n";
  return t + 0.3;  // stand a moment: the zone reports the entry
}

Point LastPlayer(const scenario::Run& run) {
  auto moves = run.Find("player");
  return moves.empty() ? Point{0, -4} : Point{moves.back()["pos"][0].get<double>(), moves.back()["pos"][2].get<double>()};
}

TEST(Work, SteeredToThePostAndThreeDropOffsThePurseGainsSixty) {
  auto dir = TempDir("work");
  std::ostringstream script;
  script << "4 click Canvas/PlayButton\n";
  double t = Leg(script, 7, SpawnAt(3), Post());
  scenario::Run run;
  for (int delivered = 0; delivered <= 3; ++delivered) {
    std::filesystem::remove_all(dir / "data");
    Seed(dir, {{"HomeDialoguePlayed", 1}, {"IsFirstTime", 1}, {"Coins", 1000}, {"currentQuestIndex", 3},
               {"previousQuestIndex", 2}, {"DialogueTriggered", 1}});
    run = RunZarn(dir, t + 1, script.str(), "--seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dropoffs = run.Find("dropoff");
    ASSERT_EQ(dropoffs.size(), static_cast<size_t>(delivered + 1)) << script.str();
    if (delivered == 3) break;
    const Point target{dropoffs.back()["pos"][0].get<double>(), dropoffs.back()["pos"][1].get<double>()};
    t = Leg(script, t, LastPlayer(run), kHub);
    t = Leg(script, t, kHub, target);
  }
  EXPECT_FALSE(run.Find("sound", {{"clip", "key"}}).empty());  // the refill at the post
  EXPECT_EQ(run.Find("sound", {{"clip", "coin"}}).size(), 3u);
  EXPECT_FALSE(run.Find("text", {{"path", "Canvas/Purse/CoinText"}, {"value", "1060"}}).empty());
  EXPECT_FALSE(run.Find("key_set", {{"key", "Coins"}, {"value", "1060"}}).empty());
}

}  // namespace
