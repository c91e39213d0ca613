// A tappable point of the Zarn yard: starts the walk to the yard's mark and hides itself.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class YardZarn_ClickablePoint : public engine::Component {
 public:
  void OnTap() override;

  static void Describe(engine::ClassInfo<YardZarn_ClickablePoint>&) {}
};
