// The ad network: the wait before a failed load is reported, events raised on the main loop and traced,
// the overlay's countdown and reward, and replies it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "support/Loopback.h"

namespace {

using adtest::AdService;

// Events holds everything in order of arrival. Each error also adds one entry to errorTimes and
// one to reasons, at the same index, and each closed rewarded ad adds one to earned.
struct Seen {
  std::vector<std::string> events;
  std::vector<double> errorTimes;
  std::vector<std::string> reasons;
  std::vector<bool> earned;
};

// The handlers write to seen by reference, so it has to outlive the returned listener.
std::shared_ptr<engine::AdListener> Record(Seen& seen) {
  auto l = std::make_shared<engine::AdListener>();
  // Builds a handler for one event name, which records texts such as "rewarded_loaded Rewarded".
  // It keeps only the pointer, which is fine for the string literals passed below.
  auto note = [&seen](const char* what) { return [&seen, what](const std::string& id) { seen.events.push_back(std::string(what) + " " + id); }; };
  l->OnError.Add(&seen, [&seen](const engine::AdError& e) {
    seen.events.push_back("error " + e.placementId);
    // Unscaled time keeps the measured gaps independent of the game's time scale.
    seen.errorTimes.push_back(engine::Time::unscaledTime());
    seen.reasons.push_back(e.reason);
  });
  l->OnInterstitialLoaded.Add(&seen, note("interstitial_loaded"));
  l->OnInterstitialShown.Add(&seen, note("interstitial_shown"));
  l->OnInterstitialClosed.Add(&seen, note("interstitial_closed"));
  l->OnRewardedLoaded.Add(&seen, note("rewarded_loaded"));
  l->OnRewardedShown.Add(&seen, note("rewarded_shown"));
  l->OnRewardedClicked.Add(&seen, note("rewarded_clicked"));
  l->OnRewardedClosed.Add(&seen, [&seen](const engine::AdReward& r) {
    seen.events.push_back("rewarded_closed " + r.placementId);
    seen.earned.push_back(r.earned);
  });
  return l;
}

class AdNetworkTest : public adtest::AdWorld {
 protected:
  // Dereferences without a check, so the path must name an existing object that carries a Button.
  engine::Button& Control(const char* path) { return *world.FindByPath(path)->GetComponent<engine::Button>(); }
  Seen seen;
  // Must stay below seen: members are initialised in order of declaration, and Record binds its
  // handlers to seen.
  std::shared_ptr<engine::AdListener> listener = Record(seen);
};

TEST(AdNetworkRetry, DoublesFromTwoSecondsUpToAMinute) {
  // The delay is 2 to the power of the failures, capped at 60: five give 32, and six would give 64
  // but are cut to 60. The 1000 shows that the cap also holds where the power itself would be far
  // too large for an integer.
  const std::pair<int, double> table[] = {{1, 2}, {2, 4}, {3, 8}, {5, 32}, {6, 60}, {7, 60}, {1000, 60}};
  for (auto [failures, delay] : table) EXPECT_DOUBLE_EQ(engine::AdNetwork::RetryDelay(failures), delay) << failures;
}

TEST_F(AdNetworkTest, AServiceThatIsDownIsReportedAtTheGrowingPaceNotEveryFrame) {
  // Nothing listens on this port, so every request fails to connect.
  UseService("http://127.0.0.1:" + std::to_string(support::ClosedLoopbackPort()));
  ads.AddListener(listener);
  // Like the game's adapter: prepare again at once on every error.
  listener->OnError.Add(this, [this](const engine::AdError& e) { ads.PrepareRewarded(e.placementId); });
  ads.PrepareRewarded("Rewarded");
  // Errors fall at about 2, 2 + 4 = 6 and 6 + 8 = 14 seconds. The next would come 16 seconds
  // later, so 15 seconds hold exactly three, although the listener prepares again at once each
  // time.
  StepSeconds(15);
  ASSERT_EQ(seen.errorTimes.size(), 3u);
  EXPECT_NEAR(seen.errorTimes[0], 2, 0.1);
  EXPECT_NEAR(seen.errorTimes[1] - seen.errorTimes[0], 4, 0.1);
  EXPECT_NEAR(seen.errorTimes[2] - seen.errorTimes[1], 8, 0.1);
  EXPECT_NE(seen.reasons[0].find("couldn't connect"), std::string::npos) << seen.reasons[0];
}

TEST_F(AdNetworkTest, LoadsOnceWhilePreparedTwiceAndAnswersAPrepareOfALoadedAdAtOnce) {
  AdService service;
  UseService(service.Url());
  ads.AddListener(listener);
  ads.PrepareRewarded("Rewarded");
  ads.PrepareRewarded("Rewarded");
  EXPECT_TRUE(seen.events.empty()) << "events wait for a frame";
  ASSERT_TRUE(StepUntil([&] { return !seen.events.empty(); }));
  EXPECT_EQ(service.asked, 1);
  EXPECT_TRUE(ads.IsLoaded("Rewarded"));
  ads.PrepareRewarded("Rewarded");
  Step(1);
  // Two events for three prepares: the first two share one load, and the third is answered from
  // the ad already held, without asking the service again.
  EXPECT_EQ(seen.events, (std::vector<std::string>{"rewarded_loaded Rewarded", "rewarded_loaded Rewarded"}));
  EXPECT_EQ(service.asked, 1);
}

TEST_F(AdNetworkTest, ARewardedAdEarnsOnlyWhenItRunsToTheEnd) {
  AdService service;
  UseService(service.Url());
  ads.AddListener(listener);
  for (bool watched : {false, true}) {
    ads.PrepareRewarded("Rewarded");
    ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded("Rewarded"); }));
    ads.Show("Rewarded");
    EXPECT_FALSE(ads.IsLoaded("Rewarded")) << "a shown ad is used up";
    Step(1);
    ASSERT_TRUE(world.FindByPath("AdOverlay")->activeSelf());
    // The offer's closableAfter of 2 does not hold here; the button works one frame after the ad
    // is shown.
    EXPECT_TRUE(Control("AdOverlay/Close").IsPressable()) << "a rewarded ad may be left at any time";
    // The service's ad lasts 3 seconds, so 2.5 leaves it early and 3.1 sees it through.
    StepSeconds(watched ? 3.1 : 2.5);
    // A click on the picture is reported in both runs and leaves the overlay open, so the close
    // button can still be clicked after it.
    EXPECT_TRUE(Control("AdOverlay/Picture").Click());
    EXPECT_TRUE(Control("AdOverlay/Close").Click());
    Step(1);
    EXPECT_FALSE(world.FindByPath("AdOverlay")->activeSelf());
  }
  EXPECT_EQ(seen.earned, (std::vector<bool>{false, true}));
  EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "rewarded_clicked Rewarded"), 2);
}

TEST_F(AdNetworkTest, AnInterstitialClosesOnlyOnceItsTimeIsUp) {
  AdService service;
  UseService(service.Url());
  ads.AddListener(listener);
  ads.PrepareInterstitial("Inter");
  ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded("Inter"); }));
  ads.Show("Inter");
  ads.Show("Inter");  // nothing loaded any more, and one is on screen
  // The offer sets closableAfter to 2 seconds: the button is still locked at 1.9 and free at 2.1.
  StepSeconds(1.9);
  EXPECT_FALSE(Control("AdOverlay/Close").IsPressable());
  StepSeconds(0.2);
  EXPECT_TRUE(Control("AdOverlay/Close").Click());
  Step(1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"interstitial_loaded Inter", "interstitial_shown Inter",
                                                   "error Inter", "interstitial_closed Inter"}));
  // The second Show has two grounds for refusal, and the ad on screen is the one reported. The
  // first ad carries on and closes normally.
  EXPECT_EQ(seen.reasons, (std::vector<std::string>{"another ad is on screen"}));
}

TEST_F(AdNetworkTest, RefusedRepliesBecomeErrorsNamingWhatIsWrong) {
  AdService service;
  UseService(service.Url());
  ads.AddListener(listener);
  struct Case {
    const char* placement;
    std::string offer, picture, reason;
  };
  // A copy, because the loop overwrites service.picture and the cases need the real poster.
  const std::string poster = service.picture;
  const Case cases[] = {
      {"Nothing", service.offer, poster, "no fill"},
      {"A", "<html>", poster, "bad reply from the ad service: /: not JSON"},
      {"B", R"({"fill": true, "ad": {"id": "x"}})", poster, "bad reply from the ad service: /ad/title: missing"},
      {"C", R"({"fill": true, "ad": {"id": "x", "title": "t", "link": "file:///etc/passwd"}})", poster,
       "bad reply from the ad service: /ad/link: expected an http or https address"},
      {"D", service.offer, "GIF89a not a png at all, not at all",
       "bad reply from the ad service: the ad's picture is not a PNG of a drawable size"},
  };
  for (const Case& c : cases) {
    // The service's thread reads these strings without a lock, so they are replaced only between
    // cases, when the previous load has been answered.
    service.offer = c.offer;
    service.picture = c.picture;
    seen.reasons.clear();
    ads.PrepareRewarded(c.placement);
    // Each case uses a new placement, whose first failure is reported after 2 seconds, inside the
    // limit of 5. A delay growing across placements would reach 8 seconds by the third case and
    // time out.
    ASSERT_TRUE(StepUntil([&] { return !seen.reasons.empty(); }, 5)) << c.placement;
    EXPECT_EQ(seen.reasons[0], c.reason) << c.placement;
    EXPECT_FALSE(ads.IsLoaded(c.placement));
  }
}

TEST_F(AdNetworkTest, WithoutSettingsEveryLoadFailsAtTheSamePace) {
  // The folder is never created, so Configure finds no ad settings there. UseService would have
  // written them.
  world.assetsDir = dir / "no-assets";
  ads.Configure("zarn-test");
  ads.AddListener(listener);
  ads.PrepareInterstitial("Inter");
  // Just past the first delay of 2 seconds, so exactly one error is due even though no request
  // could be sent.
  StepSeconds(2.1);
  EXPECT_EQ(seen.reasons, (std::vector<std::string>{"the ad network is not configured"}));
}

TEST_F(AdNetworkTest, AListenerThatIsGoneOrRemovedHearsNothing) {
  AdService service;
  UseService(service.Url());
  Seen other;
  auto gone = Record(other);
  ads.AddListener(gone);
  ads.AddListener(listener);
  ads.RemoveListener(listener);
  // This was the last owner, so the test passes only if the network does not keep a listener alive
  // itself.
  gone.reset();
  ads.PrepareRewarded("Rewarded");
  // Waits on IsLoaded because no listener is left to record an event.
  ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded("Rewarded"); }));
  // Events are raised on a frame, so one more step gives a wrongly queued one the chance to arrive
  // before the lists are checked.
  Step(1);
  EXPECT_TRUE(seen.events.empty());
  EXPECT_TRUE(other.events.empty());
}

}  // namespace
