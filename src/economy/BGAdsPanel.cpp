/*
 * Passes the button's click on to AdsManager::ShowAds, if a manager exists.
 */
#include "economy/BGAdsPanel.h"

#include "economy/AdsManager.h"

void BGAdsPanel::OnClickShowAgainAds() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
}
