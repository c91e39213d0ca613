// Hands the view over to another camera when the player walks into the switcher's trigger volume.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/view/Camera.h"

class CameraSwitcher : public engine::Component {
 public:
  engine::Ref<engine::Camera> targetCamera;

  void SwitchCamera();
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassInfo<CameraSwitcher>& c) {
    c.Field("targetCamera", &CameraSwitcher::targetCamera).Method("SwitchCamera", &CameraSwitcher::SwitchCamera);
  }
};
