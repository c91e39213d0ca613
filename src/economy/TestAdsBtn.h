// A button that asks for a rewarded ad, for trying the ads out.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class TestAdsBtn : public engine::Component {
 public:
  void CallShowAds();

  static void Describe(engine::ClassInfo<TestAdsBtn>& c) { c.Method("CallShowAds", &TestAdsBtn::CallShowAds); }
};
