// The fresh installation's way into the story on the real content: logo, menu, play, the home intro tapped
// through, its black page, the greeting of quest 0's back-to-town dialogue, and no intro on a second entry.
#include <fstream>

#include <gtest/gtest.h>

#include "StoryRun.h"

using namespace scenario;

namespace {

nlohmann::json Asset(const std::string& relative) {
  return nlohmann::json::parse(std::ifstream(std::filesystem::path(ZARN_SOURCE_DIR) / "assets" / relative));
}

// The lines of a dialogue list of the real story, in order.
std::vector<nlohmann::json> LinesOf(const nlohmann::json& list) {
  std::vector<nlohmann::json> out;
  for (auto& path : list) {
    const nlohmann::json asset = Asset(path.get<std::string>());
    for (auto& line : asset["dialogueDetails"]) out.push_back(line);
  }
  return out;
}

// The real story's intro (the dialogue manager's first dialogue) and quest 1's greeting (record 0's way back).
struct Opening {
  std::vector<nlohmann::json> intro, greeting;
};
Opening TheOpening() {
  Opening o;
  const nlohmann::json town = Asset("scenes/Gameplay.json");
  for (auto& object : town["objects"])
    for (auto& c : object.value("components", nlohmann::json::array())) {
      if (c["type"] == "Bexo_DialogueManager") o.intro = LinesOf(c["firstDialogue"]);
      if (c["type"] == "New_QuestManager")
        o.greeting = LinesOf(Asset(c["quests"][0].get<std::string>())["backToGameplayFromAnyHome"]);
    }
  return o;
}

// Taps `count` times from `from`, `step` apart.
std::string Taps(double from, size_t count, double step) {
  std::string s;
  for (size_t i = 0; i < count; ++i) s += std::to_string(from + step * i) + " tap\n";
  return s;
}

TEST(HomeIntro, FreshInstallationPlaysTheIntroOnceAndMovesTheStoryToQuestTwo) {
  const Opening story = TheOpening();
  const size_t n = story.intro.size(), m = story.greeting.size();
  ASSERT_GE(n, 2u);
  ASSERT_GE(m, 1u);
  // The intro tapped through from 7 s, half a second a line; the greeting from half a second after it starts.
  const double introEnd = 7.0 + 0.5 * (n - 1), greetingAt = introEnd + 2.8, twoAt = greetingAt + 0.5 * m;
  auto dir = TempDir("intro");
  auto run = RunZarn(dir, twoAt + 1.5, "4 click Canvas/PlayButton\n" + Taps(7.0, n, 0.5) + Taps(greetingAt + 0.5, m, 0.5));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_FALSE(run.Find("show", {{"path", "Canvas/Logo"}}).empty());
  EXPECT_NEAR(TimeOf(First(run, "scene_load", {{"scene", "Menu"}})), 3.5, kFrame);
  EXPECT_NEAR(TimeOf(First(run, "scene_load", {{"scene", "Gameplay"}})), 6.5, kFrame);

  // The intro's lines, shown over the home from the town's first frame and carried on by the taps.
  auto lines = run.Find("dialogue_line");
  ASSERT_EQ(lines.size(), n + m);
  EXPECT_NEAR(TimeOf(lines[0]), 6.5, 2 * kFrame);
  for (size_t i = 1; i < n; ++i) EXPECT_NEAR(TimeOf(lines[i]), 7.0 + 0.5 * (i - 1), kFrame) << i;
  EXPECT_EQ(lines[0]["speaker"], story.intro[0]["character"]);
  auto one = First(run, "quest_start", {{"index", 1}});
  ASSERT_FALSE(one.is_null());
  EXPECT_NEAR(TimeOf(one), introEnd, kFrame);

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

  // Quest 1's greeting: quest 0's back-to-town lines 2.8 s after the intro ended, and its end starts quest 2.
  auto greeting = First(run, "cutscene", {{"step", "greeting"}});
  ASSERT_FALSE(greeting.is_null());
  EXPECT_NEAR(TimeOf(greeting), greetingAt, kFrame);
  EXPECT_NEAR(TimeOf(lines[n]), TimeOf(greeting), kFrame);
  EXPECT_EQ(lines[n]["speaker"], story.greeting[0]["character"]);
  auto two = First(run, "quest_start", {{"index", 2}});
  ASSERT_FALSE(two.is_null());
  EXPECT_NEAR(TimeOf(two), twoAt, kFrame);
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
  const size_t n = TheOpening().intro.size();
  const double introEnd = 7.0 + 0.1 * (n - 1);
  for (auto c : {Case{introEnd - 0.05, 0}, Case{introEnd + 1.0, 1}}) {
    SCOPED_TRACE(c.quitAt);
    auto dir = TempDir("intro-quit");
    auto first = RunZarn(dir, c.quitAt, "4 click Canvas/PlayButton\n" + Taps(7.0, n, 0.1));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto next = RunZarn(dir, 8, "4 click Canvas/PlayButton\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(next.Find("dialogue_line").empty());
    EXPECT_EQ(QuestStarts(next).front(), c.index);
  }
}

}  // namespace
