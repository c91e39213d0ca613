// The background ad panel's button: shows the rewarded ad again.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class BGAdsPanel : public engine::Component {
 public:
  void OnClickShowAgainAds();

  static void Describe(engine::ClassInfo<BGAdsPanel>& c) {
    c.Method("OnClickShowAgainAds", &BGAdsPanel::OnClickShowAgainAds);
  }
};
