// Holds the town's camera, which the game manager switches off under a home scene.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/view/Camera.h"

class InitialCameraSetup : public engine::Component {
 public:
  engine::Ref<engine::Camera> initialCamera;

  static void Describe(engine::ClassInfo<InitialCameraSetup>& c) {
    c.Field("initialCamera", &InitialCameraSetup::initialCamera);
  }
};
