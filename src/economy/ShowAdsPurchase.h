// The quest panel's discounted price: marks that a rewarded ad was started for it, so that the reward
// takes the current quest at `coinAfter_ADS`.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ShowAdsPurchase : public engine::Component {
 public:
  static ShowAdsPurchase* Instance() { return _refrence.Get(); }

  bool isAdsFinished = false;

  void ClickPurchaseAdsButton();

  static void Describe(engine::ClassInfo<ShowAdsPurchase>& c) {
    c.Method("ClickPurchaseAdsButton", &ShowAdsPurchase::ClickPurchaseAdsButton);
  }

 protected:
  void Awake() override { _refrence = this; }

 private:
  static inline engine::Ref<ShowAdsPurchase> _refrence;
};
