// A tappable point of the Zarn inner rooms: moves the story to the next quest and starts the next walk.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class HomeZarn_ClickablePoint : public engine::Component {
 public:
  void OnTap() override;

  static void Describe(engine::ClassInfo<HomeZarn_ClickablePoint>&) {}
};
