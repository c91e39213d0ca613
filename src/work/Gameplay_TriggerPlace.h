// A drop-off point: reached with orders on board it takes one and makes way for the next point.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class Gameplay_TriggerPlace : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassInfo<Gameplay_TriggerPlace>&) {}
};
