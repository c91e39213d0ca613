// Trails the player smoothly with a sideways lead toward the side of the camera the player stands on.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CameraFollowing : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  float smoothTime = 0.3f;  // a rate: the share of the remaining way covered per second
  engine::Vector3 offset{0, 1, -10};
  float lookAheadDistance = 3;
  float stopThreshold = 0.1f;

  static void Describe(engine::ClassInfo<CameraFollowing>& c) {
    c.Field("player", &CameraFollowing::player).Field("smoothTime", &CameraFollowing::smoothTime);
    c.Field("offset", &CameraFollowing::offset).Field("lookAheadDistance", &CameraFollowing::lookAheadDistance);
    c.Field("stopThreshold", &CameraFollowing::stopThreshold);
  }

 protected:
  void LateUpdate() override;
};
