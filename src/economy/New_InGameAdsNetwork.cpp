// The ad-network adapter's requests, shows and the nine listener handlers.
#include "economy/New_InGameAdsNetwork.h"

#include <fmt/format.h>

#include "economy/AdsManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"

namespace {

void Say(const std::string& line) { engine::Log::Info("[InGameAds] " + line); }

// Looks the network up afresh on each call and warns when there is none; callers must check for
// null.
engine::AdNetwork* Sdk() {
  engine::AdNetwork* sdk = engine::AdNetwork::Current();
  if (!sdk) engine::Log::Warning("[InGameAds] no ad network in this build");
  return sdk;
}

}  // namespace

// Without a network this stops early and leaves the listener null, which OnDestroy relies on.
void New_InGameAdsNetwork::Start() {
  engine::AdNetwork* sdk = Sdk();
  if (!sdk) return;
  sdk->Configure(appId);
  listener = std::make_shared<engine::AdListener>();
  listener->OnError.Add(this, [this](const engine::AdError& e) { OnError(e); });
  listener->OnInterstitialLoaded.Add(this, [this](const std::string& id) { OnInterstitialLoaded(id); });
  listener->OnInterstitialShown.Add(this, [this](const std::string& id) { OnInterstitialShown(id); });
  listener->OnInterstitialClicked.Add(this, [this](const std::string& id) { OnInterstitialClicked(id); });
  listener->OnInterstitialClosed.Add(this, [this](const std::string& id) { OnInterstitialClosed(id); });
  listener->OnRewardedLoaded.Add(this, [this](const std::string& id) { OnRewardedLoaded(id); });
  listener->OnRewardedShown.Add(this, [this](const std::string& id) { OnRewardedShown(id); });
  listener->OnRewardedClicked.Add(this, [this](const std::string& id) { OnRewardedClicked(id); });
  // Closing a rewarded ad delivers an AdReward instead of a plain id, because the handler needs to
  // know whether the reward was earned.
  listener->OnRewardedClosed.Add(this, [this](const engine::AdReward& r) { OnRewardedClosed(r); });
  // Registered before the two requests below, so that no load or error answer to them is missed.
  sdk->AddListener(listener);
  Request_Interstitial();
  Request_Rewarded();
}

void New_InGameAdsNetwork::OnDestroy() {
  // The handlers capture this object, so the listener must leave the network before the object is
  // gone.
  if (listener)
    if (engine::AdNetwork* sdk = engine::AdNetwork::Current()) sdk->RemoveListener(listener);
  // Cleared only while it still points here: another adapter may have taken the slot in its Awake,
  // and must keep it.
  if (_refrence.Get() == this) _refrence = nullptr;
}

void New_InGameAdsNetwork::Request_Interstitial() {
  Say("request interstitial " + interstitial_PlacementID);
  // Lowered before the network is called, so that a load reported during that call would not be
  // wiped out. OnInterstitialLoaded raises it again.
  isInterstitialReady = false;
  if (engine::AdNetwork* sdk = Sdk()) sdk->PrepareInterstitial(interstitial_PlacementID);
}

void New_InGameAdsNetwork::Request_Rewarded() {
  Say("request rewarded " + rewarded_PlacementID);
  isRewardedReady = false;
  if (engine::AdNetwork* sdk = Sdk()) sdk->PrepareRewarded(rewarded_PlacementID);
}

// Needs both the local flag and the network's own IsLoaded, as the flag only reflects the last
// callback. If either fails, the call becomes a load request, and the ad does not appear by itself
// once loaded.
void New_InGameAdsNetwork::Show_Interstitial() {
  engine::AdNetwork* sdk = engine::AdNetwork::Current();
  if (isInterstitialReady && sdk && sdk->IsLoaded(interstitial_PlacementID)) {
    Say("show interstitial " + interstitial_PlacementID);
    sdk->Show(interstitial_PlacementID);
    return;
  }
  Say("interstitial not ready " + interstitial_PlacementID);
  Request_Interstitial();
}

// Works like Show_Interstitial. Nothing is granted here: the reward is decided in
// OnRewardedClosed.
void New_InGameAdsNetwork::Show_Rewarded() {
  engine::AdNetwork* sdk = engine::AdNetwork::Current();
  if (isRewardedReady && sdk && sdk->IsLoaded(rewarded_PlacementID)) {
    Say("show rewarded " + rewarded_PlacementID);
    sdk->Show(rewarded_PlacementID);
    return;
  }
  Say("rewarded not ready " + rewarded_PlacementID);
  Request_Rewarded();
}

// The placement id decides which ad is loaded again. An error for any other id is logged and
// changes nothing.
void New_InGameAdsNetwork::OnError(const engine::AdError& error) {
  Say(fmt::format("error {}: {}", error.placementId, error.reason));
  if (error.placementId == interstitial_PlacementID) {
    isInterstitialReady = false;
    Request_Interstitial();
  } else if (error.placementId == rewarded_PlacementID) {
    isRewardedReady = false;
    Request_Rewarded();
  }
}

void New_InGameAdsNetwork::OnInterstitialLoaded(const std::string& placementId) {
  Say("interstitial loaded " + placementId);
  // Only the configured placement counts; a load reported for another id leaves the flag alone.
  if (placementId == interstitial_PlacementID) isInterstitialReady = true;
}

void New_InGameAdsNetwork::OnInterstitialShown(const std::string& placementId) { Say("interstitial shown " + placementId); }

void New_InGameAdsNetwork::OnInterstitialClicked(const std::string& placementId) {
  Say("interstitial clicked " + placementId);
}

void New_InGameAdsNetwork::OnInterstitialClosed(const std::string& placementId) {
  Say("interstitial closed " + placementId);
  // The shown ad is spent, so the next one is requested right away to be ready for a later show.
  isInterstitialReady = false;
  Request_Interstitial();
}

void New_InGameAdsNetwork::OnRewardedLoaded(const std::string& placementId) {
  Say("rewarded loaded " + placementId);
  if (placementId == rewarded_PlacementID) isRewardedReady = true;
}

void New_InGameAdsNetwork::OnRewardedShown(const std::string& placementId) { Say("rewarded shown " + placementId); }

void New_InGameAdsNetwork::OnRewardedClicked(const std::string& placementId) { Say("rewarded clicked " + placementId); }

void New_InGameAdsNetwork::OnRewardedClosed(const engine::AdReward& reward) {
  Say("rewarded closed " + reward.placementId);
  // Lowered before the reward is settled, so that a ShowAds call made meanwhile would request a
  // new ad instead of showing the used one.
  isRewardedReady = false;
  if (reward.earned) {
    Say("reward granted " + reward.placementId);
    if (AdsManager* ads = AdsManager::Instance()) ads->GiveReward();
  } else {
    Say("closed without reward " + reward.placementId);
  }
  // Reached with or without a reward, so an ad closed early is replaced too.
  Request_Rewarded();
}
