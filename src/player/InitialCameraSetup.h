// Picks the town's camera when the scene starts; the game manager switches it off under a home scene.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/view/Camera.h"

class InitialCameraSetup : public engine::Component {
 public:
  engine::Ref<engine::Camera> initialCamera;

  void SetInitialCamera() { EnableOnly(initialCamera.Get()); }
  // Every camera enabled in the loaded scenes is disabled, then `chosen` (when set) is enabled.
  static void EnableOnly(engine::Camera* chosen);

  static void Describe(engine::ClassInfo<InitialCameraSetup>& c) {
    c.Field("initialCamera", &InitialCameraSetup::initialCamera);
    c.Method("SetInitialCamera", &InitialCameraSetup::SetInitialCamera);
  }

 protected:
  void Start() override { SetInitialCamera(); }
};
