// Moves the camera along a chain of marks at a steady speed and leaves it where the last one ended.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CameraRail : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  float speed = 5;
  int currentWaypointIndex = 0;

  static void Describe(engine::ClassInfo<CameraRail>& c) {
    c.Field("waypoints", &CameraRail::waypoints).Field("speed", &CameraRail::speed);
    c.Field("currentWaypointIndex", &CameraRail::currentWaypointIndex);
  }

 protected:
  void Update() override;
};
