// The game's door to the ad network: one interstitial and one rewarded placement kept loading in the
// background, shown on request, loaded again after every close or error; a granted reward goes to AdsManager.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdListener.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class New_InGameAdsNetwork : public engine::Component {
 public:
  // Null before the first Awake and after the registered adapter is destroyed.
  static New_InGameAdsNetwork* Instance() { return _refrence.Get(); }

  // Handed to the network in Start, so it has to be set before then.
  std::string appId;
  // Must differ from the rewarded id: OnError tests this one first, so with equal ids an error
  // would reload only the interstitial.
  std::string interstitial_PlacementID;
  std::string rewarded_PlacementID;
  // Raised by the loaded callback; lowered by each request, error and close.
  bool isInterstitialReady = false;
  // AdsManager::ShowAds reads this to choose between showing and requesting.
  bool isRewardedReady = false;

  void Request_Interstitial();
  void Request_Rewarded();
  void Show_Interstitial();
  void Show_Rewarded();

  static void Describe(engine::ClassInfo<New_InGameAdsNetwork>& c) {
    c.Field("appId", &New_InGameAdsNetwork::appId);
    c.Field("interstitial_PlacementID", &New_InGameAdsNetwork::interstitial_PlacementID);
    c.Field("rewarded_PlacementID", &New_InGameAdsNetwork::rewarded_PlacementID);
    c.Method("Show_Interstitial", &New_InGameAdsNetwork::Show_Interstitial);
    c.Method("Show_Rewarded", &New_InGameAdsNetwork::Show_Rewarded);
  }

 protected:
  // The adapter that woke last becomes the registered one.
  void Awake() override { _refrence = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  void OnError(const engine::AdError& error);
  void OnInterstitialLoaded(const std::string& placementId);
  void OnInterstitialShown(const std::string& placementId);
  void OnInterstitialClicked(const std::string& placementId);
  void OnInterstitialClosed(const std::string& placementId);
  void OnRewardedLoaded(const std::string& placementId);
  void OnRewardedShown(const std::string& placementId);
  void OnRewardedClicked(const std::string& placementId);
  void OnRewardedClosed(const engine::AdReward& reward);

  // Kept so that OnDestroy can remove the same listener that Start added; null if no network was
  // found.
  std::shared_ptr<engine::AdListener> listener;
  static inline engine::Ref<New_InGameAdsNetwork> _refrence;
};
