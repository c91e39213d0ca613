// A quest taken at the price after a rewarded ad, through the quest panel's discount control, against the
// local ad server: watched to the end it is paid at `coinAfter_ADS` and the story moves on; closed early,
// nothing changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StoryRun.h"
#include "support/GiftServerProcess.h"

using namespace scenario;
namespace fs = std::filesystem;

namespace {

// The fixture story's assets with an ads folder whose network asks `service`.
fs::path StoryAskingAds(const fs::path& dir, const std::string& service) {
  std::vector<std::string> story(9, "filler");
  story[7] = "plain";  // 50 coins, 30 after an ad
  fs::path assets = StoryAssets(dir, "paths", story);
  const fs::path real = fs::path(ZARN_SOURCE_DIR) / "assets/ads";
  fs::remove(assets / "ads");
  fs::create_directory(assets / "ads");
  for (auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "network.json") fs::create_symlink(entry.path(), assets / "ads" / entry.path().filename());
  auto settings = nlohmann::json::parse(std::ifstream(real / "network.json"));
  settings["service"] = service;
  std::ofstream(assets / "ads/network.json") << settings.dump(1);
  return assets;
}

TEST(AdDiscount, WatchedToTheEndTheQuestIsTakenAtTheLowerPriceAndClosedEarlyNothingChanges) {
  auto dir = TempDir("ad-discount");
  gifttest::GiftServer server(kAdServer, {"--port", "0", "--catalog", ZARN_SOURCE_DIR "/assets/ads/catalog.json"});
  auto assets = StoryAskingAds(dir, server.Url(""));
  for (double closeAt : {25.0, 12.0}) {
    fs::remove_all(dir / "data");
    SeedAt(dir, 7, 1000);
    // The before-buy dialogue is tapped through before 9 s; no tap lands on the ad.
    auto run = RunZarn(dir, 27, PlayAndTap(9, "7 click Canvas/Hud/BuyBtn\n9 click Canvas/QuestPanel/PayAdsButton\n" +
                                                  std::to_string(closeAt) + " click AdOverlay/Close\n"),
                       "", assets);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const bool watched = closeAt > 24;
    auto shown = First(run, "ad", {{"event", "rewarded_shown"}});
    ASSERT_FALSE(shown.is_null()) << run.output;
    EXPECT_NEAR(TimeOf(shown), 9, 0.05);
    auto closed = run.Find("ad", {{"event", "rewarded_closed"}});
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["earned"], watched) << closeAt;
    if (watched) {
      EXPECT_EQ(run.Find("key_set", {{"key", "Coins"}}).size(), 1u);
      EXPECT_FALSE(run.Find("key_set", {{"key", "Coins"}, {"value", "970"}}).empty());
      EXPECT_FALSE(run.Find("text", {{"path", "Canvas/Purse/CoinText"}, {"value", "970"}}).empty());
      EXPECT_FALSE(run.Find("sound", {{"source", "Audio/AcceptQuest"}}).empty());
      EXPECT_EQ(QuestStarts(run), (std::vector<int>{7, 8}));
      EXPECT_NEAR(TimeOf(First(run, "quest_start", {{"index", 8}})), closeAt, 0.05);
      EXPECT_FALSE(run.Find("hide", {{"path", "Canvas/QuestPanel"}}).empty());
      EXPECT_TRUE(Steps(run).empty()) << "the discounted path plays no after-buy sequence";
    } else {
      EXPECT_TRUE(run.Find("key_set", {{"key", "Coins"}}).empty());
      EXPECT_EQ(QuestStarts(run), (std::vector<int>{7}));
    }
  }
}

}  // namespace
