/*
 * Forwards the call to the current AdsManager; without one, nothing happens.
 */
#include "economy/TestAdsBtn.h"

#include "economy/AdsManager.h"

void TestAdsBtn::CallShowAds() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
}
