// Ad pacing and the rewarded discount: the cooldown before, at and after its end, a paused clock, rewarded
// requests that are never paced, and the reward settled for the discount or only for the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "economy/AdsManager.h"
#include "economy/CoinManager.h"
#include "economy/ShowAdsPurchase.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "quests/New_QuestPanel.h"
#include "support/GameFixture.h"

namespace {

// The tests judge the ads by their log lines: the fixture collects every message, and an ad or a
// refusal is recognised by its exact text. The manager gets a cooldown of one second, so short
// waits fall on either side of it.
class AdsManagerTest : public GameFixture {
 protected:
  AdsManagerTest() {
    engine::Log::SetEchoToStderr(false);
    // The handler captures this fixture and is registered under its address, so the destructor has
    // to remove it before the lines vector is gone.
    engine::Log::Stream().Add(this, [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
    adapter = Make("InGameAds")->AddComponent<New_InGameAdsNetwork>();
    ads = Make("Ads")->AddComponent<AdsManager>();
    ads->adNetwork = adapter;
    ads->adCooldown = 1;
    // This frame already puts 1/60 s on the ad timer, the value that the paused-clock test expects
    // to find unchanged.
    Frames(1);
  }
  ~AdsManagerTest() override {
    engine::Log::Stream().Remove(this);
    engine::Log::SetEchoToStderr(true);
  }
  long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
  // Clearing the lines first limits the counts to this one call. The call is not a mere query: an
  // ad that plays sets the timer back to 0, so two calls in a row can give different answers.
  bool Shows() {
    lines.clear();
    ads->GoNextLevel();
    return Count("Interstitial ad is played") == 1 && Count("No Enough Time !!!") == 0;
  }

  std::vector<std::string> lines;
  New_InGameAdsNetwork* adapter;
  AdsManager* ads;
};

TEST_F(AdsManagerTest, InterstitialsWaitStrictlyLongerThanTheCooldownAndTheTimerRestartsAfterEach) {
  Seconds(0.5);
  EXPECT_FALSE(Shows());
  EXPECT_EQ(Count("No Enough Time !!!"), 1);
  // Exactly the cooldown is not enough.
  engine::Time::SetTimeScale(0);
  // A frame at time scale 0 makes the frame time 0, so the check below adds nothing and the timer
  // stays at exactly 1 when it is compared with the cooldown.
  Frames(1);
  ads->passedTime = ads->adCooldown;
  ads->CheckInterstitialAd();
  EXPECT_FALSE(Shows());
  engine::Time::SetTimeScale(1);
  // One frame at normal speed lifts the timer from 1 to about 1.017, which is enough to pass.
  Frames(1);
  EXPECT_TRUE(Shows());
  EXPECT_FALSE(Shows()) << "the timer counts from 0 again";
  Seconds(1.1);
  EXPECT_TRUE(Shows());
}

TEST_F(AdsManagerTest, APausedClockHoldsTheTimer) {
  engine::Time::SetTimeScale(0);
  Seconds(5);
  // The calls come without frames between them, so each would add the same frame time again. That
  // time is 0 while paused, and the timer keeps its 1/60.
  for (int i = 0; i < 100; ++i) ads->CheckInterstitialAd();
  EXPECT_FALSE(Shows());
  EXPECT_FLOAT_EQ(ads->passedTime, 1.0f / 60);
}

TEST_F(AdsManagerTest, RewardedRequestsAreNeverPacedAndAskTheAdapterEachTime) {
  lines.clear();
  // No time passes between the two requests, so a cooldown on rewarded ads would swallow the
  // second.
  ads->ShowAds();
  ads->ShowAds();
  EXPECT_EQ(Count("NO ADS !!!"), 2);
  EXPECT_EQ(Count("[InGameAds] request rewarded "), 2);
  // Only the rewarded request gets as far as the missing adapter. The interstitial is stopped by
  // the cooldown first, hence one message and not two.
  ads->adNetwork = nullptr;
  lines.clear();
  ads->ShowAds();
  ads->GoNextLevel();
  EXPECT_EQ(Count("AdsManager: the ad network reference is missing"), 1) << "the gate is still closed for the second";
}

// Each load of the town brings a copy, which hands the new town's adapter to the live one and goes.
TEST_F(AdsManagerTest, TheNextTownsCopyHandsOverItsAdapterAndGoesSoOneTimerRuns) {
  // The 0.6 s here and the 0.5 s after the handover add up to 1.1 s, over the cooldown. A timer
  // restarted by the copy would hold only about 0.5 s and refuse the ad.
  Seconds(0.6);
  world.Destroy(adapter->gameObject());
  auto* next = Make("NextInGameAds")->AddComponent<New_InGameAdsNetwork>();
  // The copy is made inactive so that its adapter is set before activation lets it find the live
  // manager and hand the adapter over.
  engine::GameObject* copy = Make("NextAds", nullptr, false);
  copy->AddComponent<AdsManager>()->adNetwork = next;
  copy->SetActive(true);
  Frames(1);
  EXPECT_EQ(AdsManager::Instance(), ads);
  // Only the component goes; the object that carried it is still there to be asked.
  EXPECT_EQ(copy->GetComponent<AdsManager>(), nullptr);
  EXPECT_EQ(ads->adNetwork.Get(), next);
  Seconds(0.5);
  EXPECT_TRUE(Shows()) << "the timer counts from the first town's start";
  EXPECT_EQ(Count("AdsManager: the ad network reference is missing"), 0);
}

// The discount on a story of two quests, with the purse, the game manager's panels and the quest panel.
class DiscountTest : public AdsManagerTest {
 protected:
  DiscountTest() {
    // The full price is 500 and the price after an ad is 300, so a purse between the two can pay
    // only with the discount.
    auto quest = std::make_shared<New_QuestData>();
    quest->coinRequirement = 500;
    quest->coinAfter_ADS = 300;
    purse = Make("Purse")->AddComponent<CoinManager>();
    game = Make("Game")->AddComponent<GameManager>();
    game->shopPanel = Make("ShopPanel", nullptr, false);
    // This panel starts visible, unlike the shop panel, so that the tests can see a reward hide
    // it.
    game->adsPanel_Incomplete = Make("AdsPanel_Incomplete");
    purchase = Make("AdsPurchase")->AddComponent<ShowAdsPurchase>();
    quests = Make("Quests")->AddComponent<New_QuestManager>();
    // The second quest is a separate copy of the first, which gives the index somewhere to go when
    // the first is taken.
    quests->quests = {quest, std::make_shared<New_QuestData>(*quest)};
    quests->currentQuest = quest;
    quests->questPanel = Make("QuestPanel")->AddComponent<New_QuestPanel>();
    Frames(1);
  }
  CoinManager* purse;
  GameManager* game;
  ShowAdsPurchase* purchase;
  New_QuestManager* quests;
};

TEST_F(DiscountTest, TooFewCoinsOpenTheShopAndStartNoAd) {
  // One coin under the discounted price of 300, so the refusal comes before any ad is requested.
  purse->SetCoins(299);
  lines.clear();
  purchase->ClickPurchaseAdsButton();
  EXPECT_TRUE(game->shopPanel->activeSelf());
  EXPECT_FALSE(purchase->isAdsFinished);
  EXPECT_EQ(Count("NO ADS !!!"), 0);
}

TEST_F(DiscountTest, AGrantedRewardTakesTheQuestAtTheDiscountedPrice) {
  purse->SetCoins(300);
  // The click sets isAdsFinished before any ad has been watched. The flag ties the next reward to
  // the discount, and taking the quest clears it.
  purchase->ClickPurchaseAdsButton();
  EXPECT_TRUE(purchase->isAdsFinished);
  EXPECT_EQ(Count("NO ADS !!!"), 1) << "nothing was loaded, so the adapter is asked for an ad";
  int index = New_QuestManager::currentQuestIndex();
  // The reward is given by a direct call, since no ad is loaded here that could be watched to its
  // end. The 300 coins pay the discounted price exactly and leave 0.
  ads->GiveReward();
  EXPECT_EQ(purse->Coins(), 0);
  EXPECT_FALSE(purchase->isAdsFinished);
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), index + 1);
  EXPECT_FALSE(quests->questPanel->gameObject().activeSelf());
  EXPECT_FALSE(game->adsPanel_Incomplete->activeSelf());
}

TEST_F(DiscountTest, ARewardTheStoryAskedForOnlyHidesTheIncompletePanel) {
  // 700 coins would cover either price, so the untouched purse shows that the reward is kept apart
  // by the missing click and not by a lack of money.
  purse->SetCoins(700);
  int index = New_QuestManager::currentQuestIndex();
  ads->GiveReward();
  EXPECT_EQ(Count("GiveReward"), 1);
  EXPECT_EQ(purse->Coins(), 700);
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), index);
  EXPECT_TRUE(quests->questPanel->gameObject().activeSelf());
  EXPECT_FALSE(game->adsPanel_Incomplete->activeSelf());
}

}  // namespace
