// An object that removes itself when the player taps it (it needs a collider).
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

class DialogDestroy : public engine::Component {
 public:
  void OnTap() override { engine::World::Get().Destroy(gameObject()); }

  static void Describe(engine::ClassInfo<DialogDestroy>&) {}
};
