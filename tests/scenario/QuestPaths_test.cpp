// One scenario per path a quest takes by its flags, each on the fixture story, read back from the trace.
#include <gtest/gtest.h>

#include "StoryRun.h"

using namespace scenario;
using nlohmann::json;

namespace {

// The quest under test is at index 7, which no index hook names; quest 8 only shows where the story went on.
Run PlayQuest(const std::string& name, const std::string& quest, double until, const std::string& clicks,
              int coins = 1000) {
  auto dir = TempDir("path-" + name);
  // Indices 0 to 8: the quest under test needs one behind it, or moving on from 7 could not be
  // seen as a start of 8.
  std::vector<std::string> story(9, "filler");
  story[7] = quest;
  auto assets = StoryAssets(dir, "paths", story);
  SeedAt(dir, 7, coins);
  return RunZarn(dir, until, PlayAndTap(until, clicks), "", assets);
}

// The quest button at 7 s, the pay control at 8 s.
const std::string kBuyAndPay = "7 click Canvas/Hud/BuyBtn\n8 click Canvas/QuestPanel/PayButton\n";

TEST(QuestPaths, DialogueOnlyMovesOnWithoutPanelOrPayment) {
  auto run = PlayQuest("only", "filler", 10, "7 click Canvas/Hud/SpeakBtn\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{7, 8}));
  EXPECT_TRUE(run.Find("show", {{"path", "Canvas/QuestPanel"}}).empty());
  // Asks for no write of the key at all, which is stricter than an unchanged balance.
  EXPECT_TRUE(run.Find("key_set", {{"key", "Coins"}}).empty());
}

TEST(QuestPaths, PanelShowsPriceThenPaidDialogueMovesOn) {
  auto run = PlayQuest("plain", "plain", 11, kBuyAndPay);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Find("show", {{"path", "Canvas/QuestPanel"}}).empty());
  EXPECT_FALSE(run.Find("text", {{"path", "Canvas/QuestPanel/Price"}, {"value", "50"}}).empty());
  EXPECT_FALSE(run.Find("text", {{"path", "Canvas/QuestPanel/PriceAds"}, {"value", "30"}}).empty());
  // The seeded 1000 less the price of 50; the 30 is only shown, on the panel's other price text.
  EXPECT_FALSE(run.Find("key_set", {{"key", "Coins"}, {"value", "950"}}).empty());
  EXPECT_FALSE(run.Find("text", {{"path", "Canvas/Purse/CoinText"}, {"value", "950"}}).empty());
  EXPECT_FALSE(run.Find("sound", {{"source", "Audio/AcceptQuest"}}).empty());
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{7, 8}));
  // A plain purchase goes straight from payment to dialogue, so no cutscene step may be traced.
  EXPECT_TRUE(Steps(run).empty());
}

TEST(QuestPaths, PaidWithoutAfterBuyDialogueMovesOnAtOnce) {
  auto run = PlayQuest("noafter", "no_after", 10, kBuyAndPay);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto next = First(run, "quest_start", {{"index", 8}});
  ASSERT_FALSE(next.is_null());
  // The pay click is at 8 s, and with no dialogue to carry through the next quest starts within a
  // frame of it.
  EXPECT_NEAR(TimeOf(next), 8.0, kFrame);
}

TEST(QuestPaths, PaidRingingRingsForTheClipThenPlaysTheDialogue) {
  auto run = PlayQuest("ring", "ringing", 13, kBuyAndPay);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto ring = First(run, "sound", {{"source", "Audio/Ringing"}});
  ASSERT_FALSE(ring.is_null());
  EXPECT_NEAR(TimeOf(ring), 8.0, kFrame);
  EXPECT_FALSE(run.Find("hide", {{"path", "Canvas/Joystick"}}).empty());
  auto next = First(run, "quest_start", {{"index", 8}});
  ASSERT_FALSE(next.is_null());
  // Only a lower bound, since the taps still have to carry the dialogue through after the ring: 8
  // s for the payment and 2 s of ringing make 10 s.
  EXPECT_GE(TimeOf(next), 10.0 - kFrame);  // the ring lasts 2 s
  EXPECT_EQ(Steps(run), (std::vector<std::string>{"RingingThenStartDialogue"}));
}

TEST(QuestPaths, PaidBlackPageWithCaptionThenDialogue) {
  auto run = PlayQuest("caption", "caption", 13, kBuyAndPay);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto page = run.Find("show", {{"path", "Canvas/BlackPage"}});
  auto caption = run.Find("show", {{"path", "Canvas/AfterWhileText"}});
  auto pageGone = run.Find("hide", {{"path", "Canvas/BlackPage"}});
  auto captionGone = run.Find("hide", {{"path", "Canvas/AfterWhileText"}});
  ASSERT_EQ(page.size(), 1u);
  ASSERT_EQ(caption.size(), 1u);
  ASSERT_FALSE(pageGone.empty());
  ASSERT_FALSE(captionGone.empty());
  EXPECT_NEAR(TimeOf(page[0]), 8.0, kFrame);
  EXPECT_NEAR(TimeOf(caption[0]), 8.8, kFrame);
  // The page goes up with the payment at 8 s, the caption follows 0.8 s later, and both leave
  // together 2.5 s after the payment. The last hide is taken because more than one may be traced.
  EXPECT_NEAR(TimeOf(pageGone.back()), 10.5, kFrame);
  EXPECT_NEAR(TimeOf(captionGone.back()), 10.5, kFrame);
  auto next = First(run, "quest_start", {{"index", 8}});
  ASSERT_FALSE(next.is_null());
  // The dialogue comes after the page, so the next quest cannot start before the page has gone.
  EXPECT_GE(TimeOf(next), 10.5 - kFrame);
}

TEST(QuestPaths, ShortOfCoinsPlaysItsDialogueThenOpensTheShop) {
  // 100 coins do not cover this quest's price. The taps that follow the pay click carry the
  // short-of-coins dialogue, and the shop opens after it.
  auto run = PlayQuest("short", "expensive", 11, "7 click Canvas/Hud/BuyBtn\n8 click Canvas/QuestPanel/PayButton\n", 100);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto shop = run.Find("show", {{"path", "Canvas/ShopPanel"}});
  ASSERT_EQ(shop.size(), 1u);
  EXPECT_GE(TimeOf(shop[0]), 8.0 - kFrame);
  EXPECT_FALSE(run.Find("hide", {{"path", "Canvas/QuestPanel"}}).empty());
  EXPECT_TRUE(run.Find("key_set", {{"key", "Coins"}}).empty());
  // Neither coins nor index may be written: the failed payment leaves the saved state as seeded,
  // and quest 7 stays the current one.
  EXPECT_TRUE(run.Find("key_set", {{"key", "currentQuestIndex"}}).empty());
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{7}));
}

TEST(QuestPaths, QuestEndFollowAndWalkMovesTheIndexOnlyAfterTheWalk) {
  auto run = PlayQuest("walk", "follow_walk", 16, kBuyAndPay);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto moved = First(run, "key_set", {{"key", "currentQuestIndex"}, {"value", "8"}});
  ASSERT_FALSE(moved.is_null());
  // Both walk 8 units (to within 0.1) at 2 units a second from the end of the after-buy dialogue, after 8 s.
  EXPECT_GE(TimeOf(moved), 8.0 + 7.9 / 2 - kFrame);
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{7, 8}));
}

}  // namespace

namespace {

// The scenes loaded after the first town, in order.
std::vector<std::string> LaterScenes(const Run& run) {
  std::vector<std::string> out;
  bool town = false;
  for (auto& e : run.Find("scene_load")) {
    if (town) out.push_back(e["scene"]);
    // The flag is set after the check above, so the first town itself is left out while a return
    // to it is kept: Menu, Gameplay, Home_Yard, Gameplay gives Home_Yard, Gameplay.
    town = town || e["scene"] == "Gameplay";
  }
  return out;
}

TEST(QuestPaths, HomeTransitionYardThenInnerThenTownAtTheNextQuest) {
  auto run = PlayQuest("home", "home_both", 20, "7 click Canvas/Hud/EnterBtn\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LaterScenes(run), (std::vector<std::string>{"Home_Yard", "Home_Inner", "Gameplay"}));
  auto yard = First(run, "scene_load", {{"scene", "Home_Yard"}});
  auto transition = First(run, "cutscene", {{"step", "HomeTransitionWithDialogues"}});
  // Measured from the traced step and not from the click, so the length of the dialogue before it
  // does not matter.
  EXPECT_NEAR(TimeOf(yard), TimeOf(transition) + 2.15, kFrame);
  // The yard's list [0, 5, -1] hides only its first person; the inner rooms' [2] their third.
  auto hidden = run.Find("hide", {{"path", "Mother"}});
  EXPECT_EQ(hidden.size(), 1u);
  // The second person stays, so the entries 5 and -1, which are out of range, have not fallen on
  // somebody else.
  EXPECT_TRUE(run.Find("hide", {{"path", "Father"}}).empty());
  EXPECT_EQ(run.Find("hide", {{"path", "Sister"}}).size(), 1u);
  EXPECT_FALSE(run.Find("hide", {{"path", "Main Camera"}}).empty());
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{7, 8, 8}));  // the old town starts 8 as it goes, the new one again
  EXPECT_EQ(Steps(run), (std::vector<std::string>{"HomeTransitionWithDialogues", "AnyHomeBlackPage"}));
  // This quest is entered, not bought, so the coins are never written.
  EXPECT_TRUE(run.Find("key_set", {{"key", "Coins"}}).empty());
}

// One row of the table below: the fixture quest, the script that sets it off, and what the trace
// must then show. `starts` includes the seeded quest 7 itself, so {7} means that no further quest
// was started.
struct BlackPageCase {
  const char* quest;
  // Points into a string it does not own; the strings behind the table, `enter` and kBuyAndPay,
  // have to outlive it.
  const char* clicks;
  std::vector<std::string> steps;
  std::vector<std::string> scenes;
  std::vector<int> starts;
};

TEST(QuestPaths, EachBlackPageBranch) {
  const std::string enter = "7 click Canvas/Hud/EnterBtn\n";
  const std::vector<BlackPageCase> cases = {
      // A first visit of the Zarn yard plays its yard dialogues (none here) and goes back to the town.
      {"zarn_yard", enter.c_str(), {"BlackPageAppearThenStartDialogue", "zarn_yard", "AnyHomeBlackPage"},
       {"Yard_Zarn", "Gameplay"}, {7, 8, 8}},
      {"end_part", enter.c_str(), {"BlackPageAppearThenStartDialogue", "end_part", "AnyHomeBlackPage", "EndGame"},
       {"Yard_Zarn", "Gameplay"}, {7}},
      {"end_part_inner", kBuyAndPay.c_str(), {"BlackPageAppearThenStartDialogue", "zarn_inner"}, {"Home_Zarn"}, {7}},
      {"own_yard", enter.c_str(), {"BlackPageAppearThenStartDialogue", "own_yard", "AnyHomeBlackPage"},
       {"Home_Yard", "Gameplay"}, {7, 8, 8}},
      {"own_inner", enter.c_str(), {"BlackPageAppearThenStartDialogue", "own_inner", "AnyHomeBlackPage"},
       {"Home_Inner", "Gameplay"}, {7, 8, 8}},
      {"black_page", kBuyAndPay.c_str(), {"BlackPageAppearThenStartDialogue", "after_buy_dialogue"}, {}, {7, 8}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.quest);
    // The quest's name also goes into the name of the run's folder.
    auto run = PlayQuest(std::string("bp-") + c.quest, c.quest, 16, c.clicks);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Steps(run), c.steps);
    EXPECT_EQ(LaterScenes(run), c.scenes);
    EXPECT_EQ(QuestStarts(run), c.starts);
    // Every branch shows the black page and hides it again.
    auto shown = run.Find("show", {{"path", "Canvas/BlackPage"}});
    auto hidden = run.Find("hide", {{"path", "Canvas/BlackPage"}});
    ASSERT_FALSE(shown.empty());
    ASSERT_FALSE(hidden.empty());
    // The last hide against the first show: a branch that comes back to the town may show and hide
    // the page more than once, and it must not end with the page up.
    EXPECT_GT(TimeOf(hidden.back()), TimeOf(shown.front()));
  }
}

TEST(QuestPaths, EndPartMovesTheCurrentIndexAloneAndInnerEndKeepsThePageForASecondWait) {
  auto end = PlayQuest("endpart", "end_part", 12, "7 click Canvas/Hud/EnterBtn\n");
  ASSERT_EQ(end.exitCode, 0) << end.output;
  auto moved = First(end, "key_set", {{"key", "currentQuestIndex"}, {"value", "8"}});
  ASSERT_FALSE(moved.is_null());
  // The index moves when the black page's 2.15 s are over, counted from the start of its step.
  EXPECT_NEAR(TimeOf(moved), TimeOf(First(end, "cutscene", {{"step", "BlackPageAppearThenStartDialogue"}})) + 2.15, kFrame);
  // Only the yard's first visit, which follows, moves both indices on (through the any-home black page).
  auto home = First(end, "cutscene", {{"step", "AnyHomeBlackPage"}});
  ASSERT_FALSE(home.is_null());
  // With no such write the loop checks nothing and passes; it only rules out one that comes before
  // the any-home page.
  for (auto& e : end.Find("key_set", {{"key", "previousQuestIndex"}})) EXPECT_GE(TimeOf(e), TimeOf(home));

  auto inner = PlayQuest("endinner", "end_part_inner", 14, kBuyAndPay);
  ASSERT_EQ(inner.exitCode, 0) << inner.output;
  auto zarn = First(inner, "scene_load", {{"scene", "Home_Zarn"}});
  ASSERT_FALSE(zarn.is_null());
  // Two waits of 2.15 s one after the other make 4.3 s from the payment at 8 s, so the scene is
  // due at 12.3 s; the tolerance is two frames here, not one.
  EXPECT_NEAR(TimeOf(zarn), 8.0 + 4.3, 2 * kFrame);
  // One show for both waits: the page stays up between them and is not put up a second time.
  EXPECT_EQ(inner.Find("show", {{"path", "Canvas/BlackPage"}}).size(), 1u);
}

}  // namespace
