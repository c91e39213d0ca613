// Destroys an object when a control bound to it is pressed.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

class DestroyOnClick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToDestroy;

  // Does nothing when the reference is unset or its object is already gone.
  void DestroyObject() {
    if (objectToDestroy) engine::World::Get().Destroy(*objectToDestroy);
  }

  // Nothing in this class calls DestroyObject; it is registered by name so that a control can be
  // bound to it.
  static void Describe(engine::ClassInfo<DestroyOnClick>& c) {
    c.Field("objectToDestroy", &DestroyOnClick::objectToDestroy).Method("DestroyObject", &DestroyOnClick::DestroyObject);
  }
};
