// Pictures tied to trace events: which event, which fields, how long after, and each once.
#include "platform/host/EventShots.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "support/GameFixture.h"

namespace {

using Shot = engine::EventShots::Shot;
using Fields = std::vector<std::pair<std::string, std::string>>;

TEST(EventShotsParse, ReadsTheEventItsFieldsAndTheDelay) {
  // The delay may stand before, between or after the fields, extra spaces do not count, and fields
  // keep their written order. A field with nothing after "=" is valid and has an empty value.
  struct Case {
    const char* when;
    const char* event;
    Fields fields;
    double delay;
  } cases[] = {
      {"scene_load", "scene_load", {}, 0},
      {"scene_load scene=Home_Yard +1.5", "scene_load", {{"scene", "Home_Yard"}}, 1.5},
      {"  ad +2   event=rewarded_shown placement=R ", "ad", {{"event", "rewarded_shown"}, {"placement", "R"}}, 2},
      {"quest_start index=5", "quest_start", {{"index", "5"}}, 0},
      {"text value=", "text", {{"value", ""}}, 0},
  };
  for (const auto& c : cases) {
    Shot s = Shot{};
    ASSERT_NO_THROW(s = engine::EventShots::Parse(c.when, "x.png")) << c.when;
    EXPECT_EQ(s.event, c.event) << c.when;
    EXPECT_EQ(s.fields, c.fields) << c.when;
    EXPECT_DOUBLE_EQ(s.delay, c.delay) << c.when;
    EXPECT_EQ(s.file, "x.png");
  }
}

TEST(EventShotsParse, NamesWhatIsWrong) {
  struct Case {
    const char* when;
    const char* says;
  } cases[] = {
      {"", "no event name first"},
      {"+2 show", "no event name first"},
      {"scene=Menu", "no event name first"},
      {"show path", "\"path\" is neither"},
      {"show =x", "\"=x\" is neither"},
      {"show +1 +2", "\"+2\" is neither"},
      {"show +x", "\"+x\" is not +SECONDS"},
      {"show +-1", "\"+-1\" is not +SECONDS"},
      {"show +1s", "\"+1s\" is not +SECONDS"},
  };
  for (const auto& c : cases) {
    try {
      engine::EventShots::Parse(c.when, "x.png");
      // Without this line, a text that parsed without error would pass the test unnoticed.
      ADD_FAILURE() << "accepted \"" << c.when << "\"";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // Besides the faulty part, the message must quote the whole text, which tells one shot from
      // another when several are given.
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.when + "\""), std::string::npos) << e.what();
    }
  }
}

class EventShotsTest : public GameFixture {
 protected:
  static Shot On(const std::string& when, const std::string& file) { return engine::EventShots::Parse(when, file); }
  // Steps frame by frame for `seconds`, noting the game time each picture came due at.
  void Run(engine::EventShots& shots, double seconds, std::vector<std::pair<std::string, double>>& taken) {
    // Adding 0.5 rounds to the nearest frame, so a product of 17.9999 gives 18 steps where the
    // bare cast would give 17.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      Frames(1);
      // Due is asked after each step, so the time noted is that of the frame in which the picture
      // came due.
      for (const auto& f : shots.Due()) taken.emplace_back(f.string(), engine::Time::unscaledTime());
    }
  }
};

TEST_F(EventShotsTest, ATraceEventOfTheKindStartsTheDelayOnceAndOthersLeaveItWaiting) {
  engine::GameObject* panel = Make("Panel", nullptr, false);
  std::vector<std::pair<std::string, double>> taken;
  {
    // The inner scope ends the shots before the last check, which expects tracing to be off again.
    engine::EventShots shots({On("show path=Panel +0.5", "panel.png"), On("quest_start index=2", "two.png"),
                              On("log message=late", "log.png"), On("scene_load scene=Never", "never.png")});
    EXPECT_TRUE(engine::Trace::Enabled()) << "watching traces without a file";
    Frames(1);
    // Near misses: the right kinds of event with the wrong index and path. The second that follows
    // is twice the longest delay, so a false match would have come due.
    engine::Trace::Emit("quest_start", {{"index", 1}});
    engine::Trace::Emit("show", {{"path", "Other"}});
    Run(shots, 1, taken);
    EXPECT_TRUE(taken.empty());

    const double shownAt = engine::Time::unscaledTime();
    // No show event is emitted by hand for Panel; activating the object is what traces it.
    panel->SetActive(true);
    engine::Trace::Emit("quest_start", {{"index", 2}});
    Run(shots, 0.3, taken);
    // The first show is 0.3 s old here. Its picture is due 0.2 s into the next run; a restarted
    // delay would put it at 0.8 s after shownAt.
    panel->SetActive(false);
    panel->SetActive(true);  // a second show does not move the picture on
    // Log lines are traced as well, so this one meets the "log message=late" shot.
    engine::Log::Info("late");
    Run(shots, 1, taken);

    // Pictures arrive in the order they come due, not as listed: two.png at once, log.png after
    // 0.3 s and panel.png at 0.5 s.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].first, "two.png");
    EXPECT_NEAR(taken[0].second, shownAt + 1.0 / 60, 1e-4);  // the first frame at or after the event
    EXPECT_EQ(taken[1].first, "log.png");
    EXPECT_EQ(taken[2].first, "panel.png");
    EXPECT_NEAR(taken[2].second, shownAt + 0.5, 1e-4);
    EXPECT_FALSE(shots.AllTaken());
    EXPECT_EQ(shots.Pending(), std::vector<std::string>{"scene_load scene=Never"});
  }
  EXPECT_FALSE(engine::Trace::Enabled()) << "the watch ends with the shots";
}

}  // namespace
