// Progress kept across restarts: a run stopped after any quest continues at the saved index, with the coins
// as they were; a quest paid for but not finished starts again, its coins still spent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <type_traits>
#include <variant>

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

// Values no run of the game writes, as a damaged or hand-edited store may hold them: the town still starts a quest
// the player can take, and every other key stays as it was.
TEST(SavedProgress, OddSavedValuesNeitherStopNorTrapThePlayerAndLoseNothingElse) {
  using Value = std::variant<int, float, std::string>;
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    std::map<std::string, Value> keys;  // over a store at quest 3 with 1000 coins
    int quest;
    const char* coins;
  };
  const Case cases[] = {
      {"negative quest index", {{"currentQuestIndex", -4}, {"previousQuestIndex", -5}}, 0, "1000"},
      {"lowest quest index", {{"currentQuestIndex", kMin}}, 0, "1000"},
      {"quest index past the list", {{"currentQuestIndex", kMax}}, 20, "1000"},
      {"previous index at the top", {{"previousQuestIndex", kMax}}, 3, "1000"},
      {"quest index stored as text", {{"currentQuestIndex", std::string("three")}}, 0, "1000"},
      {"negative coins", {{"Coins", -500}}, 3, "-500"},
      {"coins stored as text", {{"Coins", std::string("lots")}}, 3, "0"},
      {"grant flag neither 0 nor 1", {{"Coins", 4321}, {"IsFirstTime", 2}}, 3, "4321"},
      {"intro flag neither 0 nor 1", {{"HomeDialoguePlayed", 7}}, 3, "1000"},
      {"trigger index out of range at 17", {{"currentQuestIndex", 17}, {"currentTriggerIndex", kMin}}, 17, "1000"},
      {"volumes not a number and far too loud", {{"MusicVolume", NAN}, {"SFXVolume", 1e30f}}, 3, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = TempDir("odd-saved");
    auto assets = StoryAssets(dir, "paths", std::vector<std::string>(21, "filler"));
    SeedAt(dir, 3);
    {
      engine::SavedSettings store(dir / "data");
      store.SetString("Sentinel", "kept");
      for (const auto& [key, value] : c.keys)
        std::visit([&, &key = key](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) store.SetInt(key, v);
          else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) store.SetFloat(key, v);
          else store.SetString(key, v);
        }, value);
    }
    auto run = RunZarn(dir, 9, PlayAndTap(9), "", assets);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Find("log", {{"level", "error"}}).empty()) << run.output;
    ASSERT_FALSE(run.Find("quest_start").empty());
    EXPECT_EQ(QuestStarts(run).front(), c.quest);
    EXPECT_FALSE(run.Find("text", {{"path", "Canvas/Purse/CoinText"}, {"value", c.coins}}).empty());
    for (const auto& m : run.Find("mixer")) EXPECT_TRUE(m["db"].is_number()) << m;  // never NaN, never a boost
    for (const auto& m : run.Find("mixer")) EXPECT_LE(m["db"].get<double>(), 0) << m;
    engine::SavedSettings after(dir / "data");
    EXPECT_EQ(after.GetString("Sentinel"), "kept");
    for (const auto& [key, value] : c.keys) EXPECT_TRUE(after.HasKey(key)) << key;
  }
}

}  // namespace
