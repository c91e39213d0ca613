// The quest place in the town: while the player stands in it, the current quest's button is shown.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class Quest_TriggerPlace : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::ClassInfo<Quest_TriggerPlace>&) {}
};
