// The quest indices the story hooks name, each played on the fixture story from a seeded store.
#include <algorithm>

#include <gtest/gtest.h>

#include "StoryRun.h"

using namespace scenario;

namespace {

// `count` dialogue-only quests, with `special` put at the given indices.
Run PlayAt(const std::string& name, int index, int count, double until, const std::string& clicks = "",
           const std::map<int, std::string>& special = {}, const std::map<std::string, int>& keys = {}) {
  auto dir = TempDir("index-" + name);
  std::vector<std::string> story(count, "filler");
  // operator[] checks nothing, so each index in `special` must stay below `count`; 22 in a story
  // of 24 does.
  for (auto& [i, quest] : special) story[i] = quest;
  auto assets = StoryAssets(dir, "paths", story);
  SeedAt(dir, index);
  // Written after SeedAt into the same store, so these keys add to the seeded ones and win where
  // both name the same key.
  if (!keys.empty()) Seed(dir, keys);
  // The clicks are appended behind the taps, so a click at 7 s stands in the script after taps of
  // a later time; it has to be played by its time, not by its place in the script.
  return RunZarn(dir, until, PlayAndTap(until, clicks), "", assets);
}

TEST(QuestIndices, GreetingsStartTwoPointEightSecondsAfterTheQuestAndSomeMoveOn) {
  struct Case {
    int index;
    bool movesOn;
  };
  for (auto c : {Case{1, true}, Case{9, false}, Case{12, true}, Case{16, true}, Case{19, false}}) {
    SCOPED_TRACE(c.index);
    // 21 quests leave a quest 20 behind the last case, 19, so a missing start there means that the
    // greeting did not move on, not that the list ran out.
    auto run = PlayAt("greet" + std::to_string(c.index), c.index, 21, 12);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto start = First(run, "quest_start", {{"index", c.index}});
    auto greeting = First(run, "cutscene", {{"step", "greeting"}});
    // First gives a null value when nothing matches, and TimeOf cannot read a time from it, so a
    // missing event has to end the test here.
    ASSERT_FALSE(start.is_null());
    ASSERT_FALSE(greeting.is_null());
    EXPECT_NEAR(TimeOf(greeting) - TimeOf(start), 2.8, kFrame);
    EXPECT_FALSE(run.Find("hide", {{"path", "Canvas/Joystick"}}).empty());
    // Both sides are booleans: the next start must be missing exactly when the case does not move
    // on. For 9 the search for index 10 has to come back null, for 12 the search for 13 must not.
    EXPECT_EQ(First(run, "quest_start", {{"index", c.index + 1}}).is_null(), !c.movesOn);
  }
}

TEST(QuestIndices, TutorialsAtTwoOnStartAndAtFourOnOpening) {
  auto two = PlayAt("tut2", 2, 6, 8);
  ASSERT_EQ(two.exitCode, 0) << two.output;
  auto shown = First(two, "show", {{"path", "Canvas/QotbTutorial"}});
  ASSERT_FALSE(shown.is_null());
  EXPECT_NEAR(TimeOf(shown), TimeOf(First(two, "quest_start", {{"index", 2}})), kFrame);

  auto four = PlayAt("tut4", 4, 6, 8, "7 click Canvas/Hud/SpeakBtn\n");
  ASSERT_EQ(four.exitCode, 0) << four.output;
  auto buy = First(four, "show", {{"path", "Canvas/QuestPanel/BuyTutorial"}});
  ASSERT_FALSE(buy.is_null());
  // Due at the click at 7 s, not at the quest's start, which is what sets this tutorial apart from
  // quest 2's.
  EXPECT_NEAR(TimeOf(buy), 7.0, kFrame);
  EXPECT_TRUE(four.Find("show", {{"path", "Canvas/QotbTutorial"}}).empty());
}

TEST(QuestIndices, SeventeenShowsTheSavedDialogueTriggerWhenInRange) {
  auto in = PlayAt("t17in", 17, 19, 8, "", {}, {{"currentTriggerIndex", 1}});
  ASSERT_EQ(in.exitCode, 0) << in.output;
  EXPECT_EQ(in.Find("show", {{"path", "DialogueTrigger1"}}).size(), 1u);
  EXPECT_TRUE(in.Find("show", {{"path", "DialogueTrigger0"}}).empty());

  // Index 2 is the first value past the two triggers checked here, so this is the edge: neither
  // may show, and the run must still end normally.
  auto out = PlayAt("t17out", 17, 19, 8, "", {}, {{"currentTriggerIndex", 2}});
  ASSERT_EQ(out.exitCode, 0) << out.output;
  EXPECT_TRUE(out.Find("show", {{"path", "DialogueTrigger0"}}).empty());
  EXPECT_TRUE(out.Find("show", {{"path", "DialogueTrigger1"}}).empty());
}

TEST(QuestIndices, PastTwentyIsClampedBackToTwentyWhileTheEndingIsUnplayed) {
  auto run = PlayAt("clamp", 20, 21, 9, "7 click Canvas/Hud/SpeakBtn\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Quest 20 is the last of 21. Carrying it through writes index 21, which is clamped, and the
  // same quest starts a second time.
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{20, 20}));
  EXPECT_FALSE(run.Find("key_set", {{"key", "currentQuestIndex"}, {"value", "21"}}).empty());
  auto clamped = run.Find("key_set", {{"key", "currentQuestIndex"}, {"value", "20"}});
  // The test seeds the store before the run, so the seeded 20 is not in the trace; the one write
  // of 20 is the clamp.
  ASSERT_EQ(clamped.size(), 1u);
  EXPECT_FALSE(run.Find("key_set", {{"key", "previousQuestIndex"}, {"value", "19"}}).empty());
  EXPECT_TRUE(run.Find("show", {{"path", "Canvas/EndGamePanel"}}).empty());

  // Nothing is clicked here: a saved 25 is clamped on entry, so the only start is 20 and none is
  // traced at 25.
  auto far = PlayAt("clamp25", 25, 21, 8);
  ASSERT_EQ(far.exitCode, 0) << far.output;
  EXPECT_EQ(QuestStarts(far), (std::vector<int>{20}));
}

TEST(QuestIndices, TheEndingPlaysOnceThenTheEndLabelShows) {
  // Set up by hand because PlayAt seeds the store on each call, while the later runs here must
  // find what the first one saved.
  auto dir = TempDir("index-ending");
  // With 20 quests, 19 is the last, so finishing it has to lead to the ending and not to another
  // start.
  auto assets = StoryAssets(dir, "paths", std::vector<std::string>(20, "filler"));
  SeedAt(dir, 19);
  auto first = RunZarn(dir, 12, PlayAndTap(12, "7 click Canvas/Hud/SpeakBtn\n"), "", assets);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(QuestStarts(first), (std::vector<int>{19}));
  auto panel = First(first, "show", {{"path", "Canvas/EndGamePanel"}});
  ASSERT_FALSE(panel.is_null());
  EXPECT_NEAR(TimeOf(panel), TimeOf(First(first, "cutscene", {{"step", "EndGame"}})), kFrame);
  auto steps = Steps(first);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "EndGame"), 1);
  auto played = First(first, "key_set", {{"key", "DisableAfterAnimation_HasPlayed"}, {"value", "1"}});
  ASSERT_FALSE(played.is_null());
  EXPECT_FALSE(first.Find("key_flush").empty());

  // Two more entries: the second shows that the first one after the ending did not bring it back.
  for (int again = 0; again < 2; ++again) {
    auto later = RunZarn(dir, 8, PlayAndTap(8), "", assets);
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_TRUE(later.Find("show", {{"path", "Canvas/EndGamePanel"}}).empty());
    EXPECT_TRUE(Steps(later).empty());
    EXPECT_FALSE(later.Find("show", {{"path", "Canvas/Hud/EndLabel"}}).empty());
    EXPECT_FALSE(later.Find("hide", {{"path", "Canvas/Hud/QuestLabel"}}).empty());
  }
}

TEST(QuestIndices, TwentyTwoInTheBlackPageSequenceDoesNothing) {
  // Only after the ending is the clamp to 20 off, so only then can a quest start at 22.
  auto run = PlayAt("bp22", 22, 24, 12, "7 click Canvas/Hud/EnterBtn\n", {{22, "zarn_yard"}},
                    {{"DisableAfterAnimation_HasPlayed", 1}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Steps(run), (std::vector<std::string>{"BlackPageAppearThenStartDialogue", "nothing_at_22"}));
  EXPECT_TRUE(run.Find("show", {{"path", "Canvas/BlackPage"}}).empty());
  EXPECT_EQ(run.Find("scene_load").size(), 3u);  // start-up, menu, town
  // The story has 24 quests, so a quest 23 exists; that it does not start shows the story stayed
  // where it was.
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{22}));
}

TEST(QuestIndices, TenTakesTheSoundEffectPathIntoTheZarnYard) {
  auto run = PlayAt("bp10", 10, 12, 12, "7 click Canvas/Hud/EnterBtn\n", {{10, "zarn_yard"}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The yard's first visit then plays its dialogues and goes back to the town.
  EXPECT_EQ(Steps(run), (std::vector<std::string>{"BlackPageAppearThenStartDialogue", "zarn_yard_sound_effect",
                                                  "AnyHomeBlackPage"}));
  EXPECT_FALSE(run.Find("sound", {{"source", "Audio/TirOTakhte"}}).empty());
  auto yard = First(run, "scene_load", {{"scene", "Yard_Zarn"}});
  ASSERT_FALSE(yard.is_null());
  // The sound effect's clip (audio/black_page.ogg) lasts 2.5 s, counted from the start of the after-buy dialogue.
  EXPECT_NEAR(TimeOf(yard), TimeOf(First(run, "cutscene", {{"step", "zarn_yard_sound_effect"}})) + 2.5, kFrame);
  EXPECT_FALSE(run.Find("hide", {{"path", "Canvas/BlackPage"}}).empty());
}

TEST(QuestIndices, FifteenAsksForAnAdAfterTheInnerRooms) {
  auto run = PlayAt("home15", 15, 20, 20, "7 click Canvas/Hud/EnterBtn\n", {{15, "home_both"}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto steps = Steps(run);
  ASSERT_GE(steps.size(), 3u);
  // Only the first three steps are compared, whatever follows the return is left open; the size
  // check above keeps begin() + 3 inside the list.
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 3),
            (std::vector<std::string>{"HomeTransitionWithDialogues", "ShowAds", "AnyHomeBlackPage"}));
}

}  // namespace
