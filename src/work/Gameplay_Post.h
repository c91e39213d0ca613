// The post: walking into it refills the load of orders.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class Gameplay_Post : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassInfo<Gameplay_Post>&) {}
};
