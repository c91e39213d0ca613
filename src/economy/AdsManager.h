// The game's one entry point for ads: interstitials paced by a cooldown of scaled time, rewarded ads on
// request, and the settlement of a granted reward (the discounted quest price). Kept across scene loads.
#pragma once
#include "economy/New_InGameAdsNetwork.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AdsManager : public engine::Component {
 public:
  static AdsManager* Instance() { return _refrence.Get(); }

  engine::Ref<New_InGameAdsNetwork> adNetwork;
  float adCooldown = 0;
  float passedTime = 0;

  void GoNextLevel();
  void ShowAds();
  void GiveReward();
  void CheckInterstitialAd();

  static void Describe(engine::ClassInfo<AdsManager>& c) {
    c.Field("adNetwork", &AdsManager::adNetwork).Field("adCooldown", &AdsManager::adCooldown);
    c.Method("GoNextLevel", &AdsManager::GoNextLevel).Method("ShowAds", &AdsManager::ShowAds);
    c.Method("CheckInterstitialAd", &AdsManager::CheckInterstitialAd);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { CheckInterstitialAd(); }

 private:
  bool isAdReady = false;
  static inline engine::Ref<AdsManager> _refrence;
};
