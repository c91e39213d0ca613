// The player's character: reads the joystick every physics step, picks a gait and a speed,
// faces left or right, and moves across the ground plane.
#pragma once
#include <memory>

#include "platform/core/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ClassInfo.h"
#include "platform/physics/Collider.h"
#include "platform/core/Component.h"
#include "platform/input/Joystick.h"
#include "player/QuestArrowController.h"

class PlayerMovement : public engine::Component {
 public:
  bool canMove = true;
  bool isRunning = false;
  bool isWalking = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<QuestArrowController> questArrowController;
  engine::Ref<engine::Joystick> joystick;
  float walkSpeed = 0.1f;           // intensity above which the walk gait shows
  float runSpeed = 0.6f;            // intensity above which the run gait shows
  float startRunningAmount = 0.7f;  // intensity above which the run speed is used
  float walk = 3.5f;                // world units per second
  float run = 7;
  float currentSpeed = 0;
  float joyStickIntensity = 0;
  engine::Vector3 direction;
  engine::Ref<engine::AudioSource> footsteps_AS;
  std::shared_ptr<const engine::AudioClip> footstepClip;
  float walkFootstepInterval = 0.75f;
  float runFootstepInterval = 0.4f;
  float footstepTimer = 0;
  bool isColliding = false;

  void PlayFootstepSound();
  void StopMovement();

  static void Describe(engine::ClassInfo<PlayerMovement>& c) {
    c.Field("canMove", &PlayerMovement::canMove).Field("animator", &PlayerMovement::animator);
    c.Field("questArrowController", &PlayerMovement::questArrowController);
    c.Field("joystick", &PlayerMovement::joystick).Field("walkSpeed", &PlayerMovement::walkSpeed);
    c.Field("runSpeed", &PlayerMovement::runSpeed).Field("startRunningAmount", &PlayerMovement::startRunningAmount);
    c.Field("walk", &PlayerMovement::walk).Field("run", &PlayerMovement::run);
    c.Field("footsteps_AS", &PlayerMovement::footsteps_AS).Field("footstepClip", &PlayerMovement::footstepClip);
    c.Field("walkFootstepInterval", &PlayerMovement::walkFootstepInterval);
    c.Field("runFootstepInterval", &PlayerMovement::runFootstepInterval);
  }

  void OnTriggerEnter(engine::Collider& other) override { Touch(other, true); }
  void OnTriggerExit(engine::Collider& other) override { Touch(other, false); }
  void OnCollisionEnter(engine::Collider& other) override { Touch(other, true); }
  void OnCollisionExit(engine::Collider& other) override { Touch(other, false); }

 protected:
  void FixedUpdate() override;
  // Footsteps follow the frame, one timer step per frame. The gait flags outlive a loss of control (the
  // movement step is skipped), so without control the player stands for the footsteps too.
  void Update() override;

 private:
  void Touch(engine::Collider& other, bool begins);
  void SetGait(bool walking, bool running);

  engine::BoolSlots<2> gait{{"run", "walk"}};
};
