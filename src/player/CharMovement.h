// A second joystick controller that moves its character through the physics body; an obstacle
// freezes it for up to half a second.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Animator.h"
#include "platform/core/Component.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class CharMovement : public engine::Component {
 public:
  float walkSpeed = 3;
  float runSpeed = 6;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Animator> _animator;
  bool isColliding = false;

  void OnCollisionEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collider& other) override;

  static void Describe(engine::ClassInfo<CharMovement>& c) {
    c.Field("walkSpeed", &CharMovement::walkSpeed).Field("runSpeed", &CharMovement::runSpeed);
    c.Field("joystick", &CharMovement::joystick).Field("_rb", &CharMovement::_rb);
    c.Field("_animator", &CharMovement::_animator);
  }

 protected:
  void FixedUpdate() override;

 private:
  void SetGait(bool walking, bool running);
  engine::Sequence ReleaseAfterBump();
};
