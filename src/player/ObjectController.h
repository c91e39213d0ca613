// Runs a list of show, hide and destroy actions, on demand or when anything enters its trigger volume.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "player/ObjectAction.h"

class ObjectController : public engine::Component {
 public:
  std::vector<ObjectAction> objectActions;

  void ExecuteActions();
  void OnTriggerEnter(engine::Collider&) override { ExecuteActions(); }

  static void Describe(engine::ClassInfo<ObjectController>& c) {
    c.Field("objectActions", &ObjectController::objectActions).Method("ExecuteActions", &ObjectController::ExecuteActions);
  }
};
