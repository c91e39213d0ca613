// The fresh installation's way into the story on the real content: logo, menu, play, the home intro tapped
// through, its black page, the greeting of quest 0's back-to-town dialogue, and no intro on a second entry.
#include <gtest/gtest.h>

#include "StoryRun.h"

using namespace scenario;

namespace {

constexpr double kFrame = 1.0 / 60 + 1e-6;

TEST(HomeIntro, FreshInstallationPlaysTheIntroOnceAndMovesTheStoryToQuestTwo) {
  auto dir = TempDir("intro");
  auto run = RunZarn(dir, 13, "4 click Canvas/PlayButton\n7 tap\n7.5 tap\n11 tap\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_FALSE(run.Find("show", {{"path", "Canvas/Logo"}}).empty());
  EXPECT_NEAR(TimeOf(First(run, "scene_load", {{"scene", "Menu"}})), 3.5, kFrame);
  EXPECT_NEAR(TimeOf(First(run, "scene_load", {{"scene", "Gameplay"}})), 6.5, kFrame);

  // The intro's two lines, shown over the home and carried on by the taps at 7 and 7.5 s.
  auto lines = run.Find("dialogue_line");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NEAR(TimeOf(lines[0]), 6.5, 2 * kFrame);
  EXPECT_NEAR(TimeOf(lines[1]), 7.0, kFrame);
  auto one = First(run, "quest_start", {{"index", 1}});
  ASSERT_FALSE(one.is_null());
  const double introEnd = TimeOf(one);
  EXPECT_NEAR(introEnd, 7.5, kFrame);

  auto page = run.Find("show", {{"path", "Canvas/BlackPage"}});
  auto pageGone = run.Find("hide", {{"path", "Canvas/BlackPage"}});
  ASSERT_EQ(page.size(), 1u);
  ASSERT_EQ(pageGone.size(), 1u);
  EXPECT_NEAR(TimeOf(page[0]), introEnd, kFrame);
  EXPECT_NEAR(TimeOf(pageGone[0]) - TimeOf(page[0]), 2.15, kFrame);
  auto played = First(run, "key_set", {{"key", "HomeDialoguePlayed"}, {"value", "1"}});
  ASSERT_FALSE(played.is_null());
  EXPECT_NEAR(TimeOf(played), TimeOf(pageGone[0]), kFrame);
  EXPECT_FALSE(run.Find("key_flush", {{"frame", played["frame"]}}).empty());

  // Quest 1's greeting: quest 0's back-to-town line 2.8 s after the intro ended, and its end starts quest 2.
  auto greeting = First(run, "cutscene", {{"step", "greeting"}});
  ASSERT_FALSE(greeting.is_null());
  EXPECT_NEAR(TimeOf(greeting) - introEnd, 2.8, kFrame);
  EXPECT_NEAR(TimeOf(lines[2]), TimeOf(greeting), kFrame);
  EXPECT_EQ(lines[2]["speaker"], "Pimsa");
  auto two = First(run, "quest_start", {{"index", 2}});
  ASSERT_FALSE(two.is_null());
  EXPECT_NEAR(TimeOf(two), 11.0, kFrame);
  EXPECT_EQ(QuestStarts(run), (std::vector<int>{0, 1, 2}));

  auto again = RunZarn(dir, 9, "4 click Canvas/PlayButton\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(again.Find("dialogue_line").empty());
  EXPECT_FALSE(again.Find("hide", {{"path", "HomeIntro"}}).empty());
  EXPECT_TRUE(again.Find("show", {{"path", "Canvas/BlackPage"}}).empty());
  EXPECT_EQ(QuestStarts(again), (std::vector<int>{2}));
}

TEST(HomeIntro, QuitDuringTheIntroPlaysItAgainFromTheSavedIndex) {
  struct Case {
    double quitAt;
    int index;  // where the next entry starts
  };
  // Before the last tap nothing has moved; after it the index has, but the intro is not marked played
  // until its black page is over.
  for (auto c : {Case{7.05, 0}, Case{8.5, 1}}) {
    SCOPED_TRACE(c.quitAt);
    auto dir = TempDir("intro-quit");
    auto first = RunZarn(dir, c.quitAt, "4 click Canvas/PlayButton\n7 tap\n7.1 tap\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto next = RunZarn(dir, 8, "4 click Canvas/PlayButton\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(next.Find("dialogue_line").empty());
    EXPECT_EQ(QuestStarts(next).front(), c.index);
  }
}

}  // namespace
