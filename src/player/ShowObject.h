// Shows its target objects when the player taps this object.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ShowObject : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> targetObjects;

  void OnTap() override;

  static void Describe(engine::ClassInfo<ShowObject>& c) { c.Field("targetObjects", &ShowObject::targetObjects); }
};
