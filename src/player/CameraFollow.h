// Keeps the camera at the offset from the player that it had when it started; never turns it.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Vector3 offset;

  static void Describe(engine::ClassInfo<CameraFollow>& c) { c.Field("player", &CameraFollow::player); }

 protected:
  void Start() override;
  void LateUpdate() override;
};
