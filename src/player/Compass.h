// A needle that turns toward the current target of its list, moving on past targets that are gone or hidden.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Compass : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;
  engine::Ref<engine::GameObject> player;
  float rotationSpeed = 1;
  int currentTargetIndex = 0;

  static void Describe(engine::ClassInfo<Compass>& c) {
    c.Field("targets", &Compass::targets).Field("player", &Compass::player);
    c.Field("rotationSpeed", &Compass::rotationSpeed).Field("currentTargetIndex", &Compass::currentTargetIndex);
  }

 protected:
  void Update() override;
};
