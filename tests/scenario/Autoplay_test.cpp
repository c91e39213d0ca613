// `zarn --headless --autoplay` plays the real story to the ending and the menu, from a fresh data folder
// and from folders saved along the way, and with the local ad service answering.
#include <fstream>

#include <gtest/gtest.h>

#include "StoryRun.h"
#include "support/GiftServerProcess.h"

using namespace scenario;

namespace {

// Far more game time than the whole story takes, so a stall is reported by the autoplayer itself.
constexpr double kUntil = 3600;

int StoryLength() {
  auto town = nlohmann::json::parse(std::ifstream(std::filesystem::path(ZARN_SOURCE_DIR) / "assets/scenes/Gameplay.json"));
  for (auto& object : town["objects"])
    for (auto& component : object.value("components", nlohmann::json::array()))
      if (component["type"] == "New_QuestManager") return static_cast<int>(component["quests"].size());
  return 0;
}

std::string QuestName(int index) {
  for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZARN_SOURCE_DIR) / "assets/quests"))
    if (std::stoi(entry.path().filename().string().substr(0, 2)) == index)
      return nlohmann::json::parse(std::ifstream(entry.path())).value("questName", "");
  return "";
}

// The saved quest index as the run moves it on from `first` (the Zarn rooms save it without a quest start).
std::vector<int> QuestsInTurn(const Run& run, int first) {
  std::vector<int> out{first};
  for (auto& e : run.Find("key_set", {{"key", "currentQuestIndex"}}))
    if (int index = std::stoi(e["value"].get<std::string>()); out.back() != index) out.push_back(index);
  return out;
}

std::vector<int> From(int first, int end) {
  std::vector<int> out;
  for (int i = first; i < end; ++i) out.push_back(i);
  return out;
}

}  // namespace

TEST(Autoplay, PlaysEveryQuestInTurnToTheEndingAndTheMenuFromAFreshOrASavedFolder) {
  const int length = StoryLength();
  ASSERT_GT(length, 22);
  for (int seededAt : {-1, 1, 10, 15, 20}) {
    SCOPED_TRACE(seededAt);
    auto dir = TempDir("autoplay" + std::to_string(seededAt));
    if (seededAt >= 0) SeedAt(dir, seededAt);
    // As a real folder saved past quest 10 holds: the Zarn yard's first visit is behind it.
    if (seededAt > 10) Seed(dir, {{"YardHasLoaded", 1}});
    auto run = RunZarn(dir, kUntil, "", "--autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: the ending played and the menu is back"), std::string::npos) << run.output;
    const int first = seededAt < 0 ? 0 : seededAt;
    // The first quest is named as it starts, not before its town is there.
    ASSERT_FALSE(QuestName(first).empty());
    EXPECT_NE(run.output.find("quest " + std::to_string(first) + ": " + QuestName(first) + " ("), std::string::npos)
        << run.output;
    EXPECT_EQ(QuestsInTurn(run, first), From(first, length));
    EXPECT_EQ(QuestStarts(run).front(), first);
    EXPECT_FALSE(run.Find("cutscene", {{"step", "EndGame"}}).empty());
    auto loads = run.Find("scene_load");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back()["scene"], "Menu");
  }
}

// Short of the full price but not of the price after an ad, the autoplayer takes the quest through the quest
// panel's discount; the town's own ad button earns no quest and would leave it watching ads for ever.
TEST(Autoplay, WithTheAdServiceTakesAQuestAtThePriceAfterAnAdAndReachesTheEnding) {
  auto dir = TempDir("autoplay-ads");
  gifttest::GiftServer server(std::string(ZARN_BINARY_DIR) + "/app/ad-server/ad-server",
                              {"--port", "0", "--catalog", ZARN_SOURCE_DIR "/assets/ads/catalog.json"});
  auto run = RunZarn(dir, kUntil, "", "--autoplay", AssetsAsking(dir, server.Url("")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(QuestsInTurn(run, 0), From(0, StoryLength()));
  EXPECT_FALSE(run.Find("click", {{"path", "Canvas/QuestPanel/PayAdsButton"}}).empty());
  EXPECT_FALSE(run.Find("ad", {{"event", "rewarded_closed"}, {"earned", true}}).empty());
}
