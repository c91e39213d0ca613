// The ad-network adapter's table of events on the real ad network and a loopback ad service: foreign
// placement ids, shows of ads that are not loaded, errors, and rewarded closes with and without reward.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/AdsManager.h"
#include "economy/New_InGameAdsNetwork.h"
#include "platform/ads/AdService.h"
#include "platform/ui/Button.h"

namespace {

// Runs the adapter against a real network object and a local ad service, stepping the world until
// ads load or fail. What the adapter did is read from its ready flags and from the log lines
// collected here.
class AdapterTest : public adtest::AdWorld {
 protected:
  AdapterTest() {
    engine::Log::Stream().Add(this, [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
    // The address is set before any adapter exists, so its first requests already go to the local
    // service.
    UseService(service.Url());
  }
  ~AdapterTest() override { engine::Log::Stream().Remove(this); }
  // The placement ids and the manager's link to the adapter are set before the step in which both
  // start. Note the two names: ads is the network from the base fixture, ads_ is the manager that
  // receives rewards.
  New_InGameAdsNetwork* Adapter(const std::string& interstitial, const std::string& rewarded) {
    auto* a = Make("InGameAds")->AddComponent<New_InGameAdsNetwork>();
    a->appId = "zarn-test";
    a->interstitial_PlacementID = interstitial;
    a->rewarded_PlacementID = rewarded;
    ads_ = Make("Ads")->AddComponent<AdsManager>();
    ads_->adNetwork = a;
    Step(1);
    return a;
  }
  long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }

  adtest::AdService service;
  std::vector<std::string> lines;
  AdsManager* ads_ = nullptr;
};

TEST_F(AdapterTest, KeepsBothPlacementsLoadingAndForeignIdsChangeNothing) {
  auto* a = Adapter("NothingInter", "NothingRewarded");
  // These requests go straight to the network, past the adapter. It still hears the load events,
  // as the log shows, but must not take them for its own placements.
  ads.PrepareInterstitial("Other");
  ads.PrepareRewarded("Another");
  ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded("Other") && ads.IsLoaded("Another"); }));
  // A further step gives the load events time to reach the adapter before the log is counted.
  Step(1);
  EXPECT_EQ(Count("[InGameAds] interstitial loaded Other"), 1);
  EXPECT_FALSE(a->isInterstitialReady);
  EXPECT_FALSE(a->isRewardedReady);
  // The own placements have no fill: each error is followed by one new request, at the network's pace.
  lines.clear();
  // The window fits one failure and one new request for each placement. An adapter that retried at
  // once would push the counts above 1.
  StepSeconds(2.1);
  EXPECT_EQ(Count("[InGameAds] error NothingInter: no fill"), 1);
  EXPECT_EQ(Count("[InGameAds] request interstitial NothingInter"), 1);
  EXPECT_EQ(Count("[InGameAds] request rewarded NothingRewarded"), 1);
}

TEST_F(AdapterTest, AnErrorForAForeignPlacementIsOnlyLogged) {
  Adapter("Inter", "Rewarded");
  ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded("Inter") && ads.IsLoaded("Rewarded"); }));
  Step(1);
  // Both own ads are loaded by now, so after the clearing the only line that can appear comes from
  // the show below.
  lines.clear();
  ads.Show("Elsewhere");
  Step(1);
  EXPECT_EQ(Count("[InGameAds] error Elsewhere: no ad loaded for this placement"), 1);
  EXPECT_EQ(lines.size(), 1u) << "no request follows";
}

TEST_F(AdapterTest, AShowWhileTheNetworkHasNoAdRequestsOneInstead) {
  auto* a = Adapter("NothingInter", "NothingRewarded");
  // The flag is forced out of step with the network to reach the case where the adapter believes
  // in an ad that is not there.
  a->isRewardedReady = true;  // the flag says ready, the network has nothing
  lines.clear();
  a->Show_Rewarded();
  // Comparing the whole list also checks the order, refusal before request, and that nothing else
  // was logged.
  EXPECT_EQ(lines, (std::vector<std::string>{"[InGameAds] rewarded not ready NothingRewarded",
                                             "[InGameAds] request rewarded NothingRewarded"}));
  EXPECT_FALSE(a->isRewardedReady);
  EXPECT_FALSE(ads.IsShowing());
}

TEST_F(AdapterTest, ARewardedCloseRequestsTheNextAndOnlyAFullViewGivesTheReward) {
  auto* a = Adapter("Inter", "Rewarded");
  // Both rounds use the same adapter, so the second can only begin once the request made by the
  // first close has loaded an ad. Closing after 1 s counts as unwatched, closing after 3.2 s as a
  // full view.
  for (bool watched : {false, true}) {
    ASSERT_TRUE(StepUntil([&] { return a->isRewardedReady; }));
    ads_->ShowAds();
    EXPECT_TRUE(ads.IsShowing());
    StepSeconds(watched ? 3.2 : 1);
    // Cleared just before the close, so the request counted below is the one that the close made
    // and not the one that loaded this ad.
    lines.clear();
    world.FindByPath("AdOverlay/Close")->GetComponent<engine::Button>()->Click();
    Step(1);
    EXPECT_FALSE(a->isRewardedReady);
    EXPECT_EQ(Count("[InGameAds] request rewarded Rewarded"), 1);
    EXPECT_EQ(Count("GiveReward"), watched ? 1 : 0);
    EXPECT_EQ(Count("[InGameAds] closed without reward Rewarded"), watched ? 0 : 1);
  }
}

TEST_F(AdapterTest, AnInterstitialCloseRequestsTheNext) {
  auto* a = Adapter("Inter", "Rewarded");
  ASSERT_TRUE(StepUntil([&] { return a->isInterstitialReady; }));
  a->Show_Interstitial();
  StepSeconds(2.1);
  world.FindByPath("AdOverlay/Close")->GetComponent<engine::Button>()->Click();
  Step(1);
  // The flag has to be seen down first; otherwise the wait below could pass on the ad that was
  // just closed.
  EXPECT_FALSE(a->isInterstitialReady);
  EXPECT_TRUE(StepUntil([&] { return a->isInterstitialReady; })) << "the next one loads";
}

}  // namespace
