// Progress kept across restarts: a run stopped after any quest continues at the saved index, with the coins
// as they were; a quest paid for but not finished starts again, its coins still spent.
#include <gtest/gtest.h>

#include "StoryRun.h"

using namespace scenario;

namespace {

TEST(SavedProgress, EachRestartContinuesAtTheSavedQuestWithItsCoins) {
  auto dir = TempDir("progress");
  auto assets = StoryAssets(dir, "paths", {"filler", "filler", "filler", "plain", "plain", "filler", "filler"});
  SeedAt(dir, 3);
  const std::string pay = "7 click Canvas/Hud/BuyBtn\n8 click Canvas/QuestPanel/PayButton\n";
  struct Step {
    int starts;
    const char* coins;
  };
  for (auto step : {Step{3, "1000"}, Step{4, "950"}, Step{5, "900"}}) {
    SCOPED_TRACE(step.starts);
    auto run = RunZarn(dir, 10, PlayAndTap(10, pay), "", assets);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(run.Find("quest_start").empty());
    EXPECT_EQ(QuestStarts(run).front(), step.starts);
    EXPECT_FALSE(run.Find("text", {{"path", "Canvas/Purse/CoinText"}, {"value", step.coins}}).empty());
  }
}

TEST(SavedProgress, AQuestPaidButUnfinishedStartsAgainWithItsCoinsSpent) {
  auto dir = TempDir("progress-paid");
  std::vector<std::string> story(9, "filler");
  story[7] = "ringing";
  auto assets = StoryAssets(dir, "paths", story);
  SeedAt(dir, 7);
  // Quit while the telephone rings, after the payment.
  auto paid = RunZarn(dir, 9, PlayAndTap(9, "7 click Canvas/Hud/BuyBtn\n8 click Canvas/QuestPanel/PayButton\n"), "", assets);
  ASSERT_EQ(paid.exitCode, 0) << paid.output;
  ASSERT_FALSE(paid.Find("key_set", {{"key", "Coins"}, {"value", "950"}}).empty());
  auto again = RunZarn(dir, 8, PlayAndTap(8), "", assets);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(QuestStarts(again), (std::vector<int>{7}));
  EXPECT_FALSE(again.Find("text", {{"path", "Canvas/Purse/CoinText"}, {"value", "950"}}).empty());
}

}  // namespace
