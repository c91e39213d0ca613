// The shop through the CLI: short of coins for a quest, its dialogue and then the shop panel; score buys that
// act on their targets, and one priced above the score that opens "Store" on top of the town.
#include <gtest/gtest.h>

#include "StoryRun.h"

using namespace scenario;

namespace {

TEST(Shop, ShortOfCoinsTheDialogueThenTheShopWhereScoreBuysActOrOpenTheStore) {
  auto dir = TempDir("shop");
  std::vector<std::string> story(9, "filler");
  story[7] = "expensive";  // 5000 coins
  auto assets = StoryAssets(dir, "paths", story);
  SeedAt(dir, 7, 100);
  Seed(dir, {{"PlayerScore", 60}});
  const std::string offers = "Canvas/ShopPanel/Window/Offers/";
  // Taps carry the short-of-coins dialogue until 9 s; the hat costs 50 of the score, the lamp 100.
  auto run = RunZarn(dir, 14,
                     PlayAndTap(9, "7 click Canvas/Hud/BuyBtn\n8 click Canvas/QuestPanel/PayButton\n10 click " + offers +
                                       "HatButton\n11 click " + offers + "LampButton\n12 click Store:StoreCanvas/ExitButton\n"),
                     "", assets);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  auto line = First(run, "dialogue_line", {{"text", "سکه‌هایت کافی نیست."}});
  auto shop = First(run, "show", {{"path", "Canvas/ShopPanel"}});
  ASSERT_FALSE(line.is_null()) << run.output;
  ASSERT_FALSE(shop.is_null());
  EXPECT_GT(TimeOf(shop), TimeOf(line)) << "the shop opens when the dialogue is over";
  EXPECT_TRUE(run.Find("key_set", {{"key", "Coins"}}).empty());

  auto bought = run.Find("key_set", {{"key", "PlayerScore"}});
  ASSERT_EQ(bought.size(), 1u) << "only the hat was paid for";
  EXPECT_EQ(bought[0]["value"], "10");
  EXPECT_NEAR(TimeOf(bought[0]), 10, 0.05);
  EXPECT_FALSE(First(run, "show", {{"path", "Player/Figure/Hat"}}).is_null());
  EXPECT_TRUE(First(run, "show", {{"path", "StreetLamp"}}).is_null());

  auto store = First(run, "scene_load", {{"scene", "Store"}});
  ASSERT_FALSE(store.is_null());
  EXPECT_NEAR(TimeOf(store), 11, 0.1);
  EXPECT_FALSE(First(run, "scene_unload", {{"scene", "Store"}}).is_null());
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{7}));
}

}  // namespace
