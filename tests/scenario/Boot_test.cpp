// The boot path on the real scenes: logo, menu, play, town; the purse grants its money once.
#include <gtest/gtest.h>

#include "StoryRun.h"
#include "ZarnRun.h"

using scenario::RunZarn;
using scenario::TimeOf;

namespace {

// The play click comes at 4.0, after the menu has loaded at 3.5, and the town follows 2.5 seconds
// behind it, so 8 seconds of game time cover the whole path.
TEST(Boot, LogoMenuPlayTownAndStartingMoneyOnce) {
  auto dir = scenario::TempDir("boot");
  auto run = RunZarn(dir, 8, "4.0 click Canvas/PlayButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // An event may land up to one frame of 1/60 second off its nominal time; the 1e-9 keeps rounding
  // from failing a gap of exactly one frame.
  const double frame = 1.0 / 60 + 1e-9;
  ASSERT_EQ(run.Find("scene_load", {{"scene", "Startup"}}).size(), 1u);
  ASSERT_FALSE(run.Find("show", {{"path", "Canvas/Logo"}}).empty());
  auto menu = run.Find("scene_load", {{"scene", "Menu"}});
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_NEAR(TimeOf(menu[0]), 3.5, frame);
  auto black = run.Find("show", {{"path", "Canvas/BlackBG"}});
  ASSERT_EQ(black.size(), 1u);
  EXPECT_NEAR(TimeOf(black[0]), 4.0, frame);
  auto town = run.Find("scene_load", {{"scene", "Gameplay"}});
  ASSERT_EQ(town.size(), 1u);
  EXPECT_NEAR(TimeOf(town[0]), 6.5, frame);
  // Counted rather than just looked for, so a second grant later in the same run would give 2 and
  // fail.
  EXPECT_EQ(run.Find("key_set", {{"key", "Coins"}, {"value", "1000"}}).size(), 1u);
  EXPECT_EQ(run.Find("key_set", {{"key", "IsFirstTime"}, {"value", "1"}}).size(), 1u);

  // Second run on the same data: nothing granted, the label shows the saved balance.
  auto again = RunZarn(dir, 5, "");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  // No value is named, so even writing the same 1000 back would fail.
  EXPECT_TRUE(again.Find("key_set", {{"key", "Coins"}}).empty());
  EXPECT_FALSE(again.Find("text", {{"path", "Canvas/Purse/CoinText"}, {"value", "1000"}}).empty());
}

TEST(Boot, PlayPressedTwiceLoadsTheTownOnce) {
  // The second press falls between the first one and the load it brings at 6.5. A load of its own,
  // 2.5 seconds on, would come at 7.0, still inside the run.
  auto run = RunZarn(scenario::TempDir("twice"), 8, "4.0 click Canvas/PlayButton\n4.5 click Canvas/PlayButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Find("scene_load", {{"scene", "Gameplay"}}).size(), 1u);
}

TEST(Boot, PauseFreezesAndBackToMenuLoadsTwoSecondsLater) {
  // Play at 4 brings the town at about 6.5, so the pause at 8 is pressed there. The menu click at
  // 10 is made with the game paused, and its two second wait must still run out.
  auto run = RunZarn(scenario::TempDir("pause"), 14,
                     "4 click Canvas/PlayButton\n"
                     "8 click Canvas/PauseButton\n"
                     "10 click Canvas/PausePanel/MenuButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto menus = run.Find("scene_load", {{"scene", "Menu"}});
  // The first of the two is the boot's own menu at 3.5; the return is menus[1].
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_NEAR(TimeOf(menus[1]), 12.0, 1.0 / 60 + 1e-9);
}

TEST(Boot, BadScriptStopsBeforeTheRun) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (auto c : {Case{"4 click\n", "script line 1: click takes 1 argument(s)"},
                 Case{"1 tap\nsoon tap\n", "script line 2: \"soon\" is not a time in seconds"},
                 Case{"1 stick 2 0\n", "script line 1: stick value \"2\" is not a number in -1..1"},
                 Case{"1 dance\n", "script line 1: unknown command \"dance\""},
                 Case{"-1 tap\n", "script line 1: \"-1\" is not a time in seconds"},
                 Case{"nan tap\n", "script line 1: \"nan\" is not a time in seconds"},
                 Case{"2 tap\n1 key Banana\n", "script line 2: unknown key \"Banana\""}}) {
    auto dir = scenario::TempDir("badscript");
    // Gives the folder a save to compare, so a run that touched the data before refusing the
    // script would show up.
    scenario::SeedAt(dir, 3);
    const std::string saved = scenario::FileBytes(dir / "data/settings.db");
    auto run = RunZarn(dir, 1, c.script);
    EXPECT_EQ(run.exitCode, 1) << c.script;
    // The whole output is compared, so a second message or a log line would also fail.
    EXPECT_EQ(run.output, std::string("zarn: ") + c.message + "\n");
    EXPECT_TRUE(run.trace.empty());
    EXPECT_EQ(scenario::FileBytes(dir / "data/settings.db"), saved) << c.script;
  }
}

TEST(Boot, ScriptLinesNamingNothingUsableAreReportedAndSkipped) {
  struct Case {
    const char* line;
    const char* warning;
  };
  // Messages are matched by their start; the shorter ones leave the rest of the wording open. The
  // last path is not valid UTF-8, and its warning must still reach the trace.
  for (auto c : {Case{"4 click Canvas/NoSuchButton", "script line 1: skipped: "},
                 Case{"4 click Canvas", "script line 1: skipped: Canvas has no button"},
                 Case{"4 tap-object Nowhere/At/All", "script line 1: skipped: "},
                 Case{"4 click Canvas/\xff\xfe", "script line 1: skipped: "}}) {
    auto run = RunZarn(scenario::TempDir("skipped"), 5, std::string(c.line) + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto warnings = run.Find("log", {{"level", "warning"}});
    ASSERT_EQ(warnings.size(), 1u) << c.line;
    EXPECT_TRUE(warnings[0]["message"].get<std::string>().starts_with(c.warning)) << warnings[0];
    EXPECT_EQ(run.Find("scene_load", {{"scene", "Menu"}}).size(), 1u) << c.line;
  }
}

TEST(Boot, ClickOnHiddenControlIsReportedAndSkipped) {
  auto run = RunZarn(scenario::TempDir("hidden"), 5, "4 click Canvas/SettingsPanel/CloseButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Find("log", {{"level", "warning"}}).empty());
  // The press must not get through to the button: a warning alone is not enough if a click is
  // traced as well.
  EXPECT_TRUE(run.Find("click").empty());
}

}  // namespace
