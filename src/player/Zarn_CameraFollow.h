// Keeps the camera at an offset set in the scene from its target; never turns it.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Zarn_CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vector3 offset;

  static void Describe(engine::ClassInfo<Zarn_CameraFollow>& c) {
    c.Field("target", &Zarn_CameraFollow::target).Field("offset", &Zarn_CameraFollow::offset);
  }

 protected:
  void LateUpdate() override {
    if (target) transform().SetPosition(target->transform.position() + offset);
  }
};
