// Interstitial pacing, rewarded requests and the reward settlement.
#include "economy/AdsManager.h"

#include <string>

#include "dialogue/Bexo_DialogueManager.h"
#include "economy/CoinManager.h"
#include "economy/ShowAdsPurchase.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "quests/New_QuestPanel.h"

using engine::Log;

// The first instance to wake claims the static slot and outlives scene loads; a later one only
// hands over its adapter.
void AdsManager::Awake() {
  // Every load of the town makes one more: the live one keeps its timer and takes the new town's adapter, and
  // the newcomer goes with its town instead of piling up across loads.
  if (AdsManager* live = Instance(); live && live != this) {
    live->adNetwork = adNetwork;
    engine::World::Get().Destroy(*this);
    return;
  }
  _refrence = this;
  engine::World::Get().KeepAcrossLoads(gameObject());
  // The dialogue sequencer asks for its rewarded ads through this hook.
  Bexo_DialogueManager::showAds = [] {
    if (AdsManager* ads = Instance()) ads->ShowAds();
  };
}

// The cooldown starts from zero, so even the first interstitial has to wait for it.
void AdsManager::Start() {
  passedTime = 0;
  isAdReady = false;
}

// Runs every frame from Update. Time must exceed the cooldown, not just reach it: with adCooldown
// 1 and frames of 0.5 s, the third frame sets the flag. Counting then stops until GoNextLevel uses
// the flag up.
void AdsManager::CheckInterstitialAd() {
  if (isAdReady) return;
  passedTime += engine::Time::deltaTime();
  if (passedTime > adCooldown) isAdReady = true;
}

void AdsManager::GoNextLevel() {
  if (!isAdReady) return Log::Info("No Enough Time !!!");
  Log::Info("Interstitial ad is played");
  // Leaves before the reset below, so a missing adapter does not use up the waiting time.
  if (!adNetwork) return Log::Warning("AdsManager: the ad network reference is missing");
  adNetwork->Show_Interstitial();
  passedTime = 0;
  isAdReady = false;
}

// Shows a rewarded ad only when one is already loaded. Otherwise it just asks for one, and the
// player has to ask again once it has arrived.
void AdsManager::ShowAds() {
  if (!adNetwork) return Log::Warning("AdsManager: the ad network reference is missing");
  Log::Info(std::string("isRewardedReady: ") + (adNetwork->isRewardedReady ? "true" : "false"));
  if (adNetwork->isRewardedReady) {
    Log::Info("Rewarded ad picked");
    adNetwork->Show_Rewarded();
    return;
  }
  Log::Info("NO ADS !!!");
  adNetwork->Request_Rewarded();
}

void AdsManager::GiveReward() {
  Log::Info("GiveReward");
  GameManager* game = GameManager::Instance();
  ShowAdsPurchase* purchase = ShowAdsPurchase::Instance();
  if (purchase && purchase->isAdsFinished) {
    // Cleared first, so that one purchase click settles one reward and a later ad does not charge
    // again.
    purchase->isAdsFinished = false;
    New_QuestManager* quests = New_QuestManager::Instance();
    if (CoinManager* purse = CoinManager::Instance(); purse && quests && quests->currentQuest) {
      // The price is read before NextQuest is called below. With 700 coins and a coinAfter_ADS of
      // 300, 400 remain.
      purse->SetCoins(CoinManager::SubClamped(purse->Coins(), quests->currentQuest->coinAfter_ADS));
      purse->ShowBalance();
    }
    if (game && game->acceptQuest_AudioSource) game->acceptQuest_AudioSource->Play();
    if (game && game->adsPanel_Incomplete) game->adsPanel_Incomplete->SetActive(false);
    if (quests) {
      quests->NextQuest();
      if (quests->questPanel) quests->questPanel->gameObject().SetActive(false);
    }
    return;
  }
  if (game && game->adsPanel_Incomplete) game->adsPanel_Incomplete->SetActive(false);
}
