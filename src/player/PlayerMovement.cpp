/*
 * FixedUpdate turns the joystick into an intensity, a gait, a direction and a speed, then moves
 * the transform. Update reads the gait flags left by that step to time the footsteps. canMove
 * gates both.
 */
#include "player/PlayerMovement.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"

using engine::Vector3;

void PlayerMovement::FixedUpdate() {
  if (!canMove) return;
  float h = joystick ? joystick->Horizontal() : 0.0f;
  float v = joystick ? joystick->Vertical() : 0.0f;
  joyStickIntensity = std::sqrt(h * h + v * v);
  if (animator) animator->SetFloat("speed", joyStickIntensity);
  // Animation and speed have separate thresholds: with the defaults, an intensity of 0.65 shows
  // the run gait but still moves at the walk speed of 3.5.
  if (joyStickIntensity > runSpeed)
    SetGait(false, true);
  else if (joyStickIntensity > walkSpeed)
    SetGait(true, false);
  else
    SetGait(false, false);

  Vector3 raw{h, 0, v};
  float length = raw.Magnitude();
  // The tilt affects speed only through the choice of walk or run; the length guard avoids
  // dividing by zero.
  direction = length > 0.00001f ? raw / length : Vector3::Zero();
  currentSpeed = joyStickIntensity == 0 ? 0 : (joyStickIntensity <= startRunningAmount ? walk : run);

  // A zero x matches neither test, so moving straight up or down keeps the last facing.
  if (direction.x > 0) transform().localRotation = engine::Quaternion::Identity();
  if (direction.x < 0) transform().localRotation = engine::Quaternion::Euler(0, 180, 0);
  transform().Translate(direction * currentSpeed * engine::Time::fixedDeltaTime());
}

void PlayerMovement::SetGait(bool walking, bool running) {
  // The parameter turned on is set before the one turned off, as the controller expects; unchanged ones are
  // not set again every step.
  const bool walk = walking && !running;
  // Slot 0 is run and slot 1 is walk, the order in which the gait member names them; the two must
  // stay in step.
  if (engine::Animator* a = animator.Get(); a && (*gait.Of(*a)[0] != running || *gait.Of(*a)[1] != walk)) {
    if (running) {
      a->SetBool("run", true);
      a->SetBool("walk", false);
    } else if (walking) {
      a->SetBool("walk", true);
      a->SetBool("run", false);
    } else {
      a->SetBool("run", false);
      a->SetBool("walk", false);
    }
  }
  // Set even without an animator, because the footsteps depend on these flags.
  isWalking = walking;
  isRunning = running;
}

void PlayerMovement::Update() {
  if (canMove)
    PlayFootstepSound();
  else
    footstepTimer = 0;
}

// Counts down to the next step. A change of gait caps the remaining wait: 0.7 s left from walking
// becomes 0.4 s on starting to run. Standing zeroes the timer, so the first step afterwards sounds
// at once.
void PlayerMovement::PlayFootstepSound() {
  if (isWalking) {
    if (isRunning && footstepTimer > runFootstepInterval)
      footstepTimer = runFootstepInterval;
    else if (footstepTimer > walkFootstepInterval)
      footstepTimer = walkFootstepInterval;
  } else if (isRunning) {
    if (footstepTimer > runFootstepInterval) footstepTimer = runFootstepInterval;
  } else {
    footstepTimer = 0;
    return;
  }
  footstepTimer -= engine::Time::deltaTime();
  if (footstepTimer > 0) return;
  if (footsteps_AS) {
    footsteps_AS->pitch = isRunning ? 1.2f : 1.0f;
    if (footstepClip) footsteps_AS->PlayOneShot(footstepClip);
  }
  footstepTimer = isRunning ? runFootstepInterval : walkFootstepInterval;
}

// Leaves canMove and the gait flags alone, so the next physics step can start the animation again
// unless canMove is cleared too.
void PlayerMovement::StopMovement() {
  auto* body = gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->velocity = Vector3::Zero();
  if (animator) {
    animator->SetBool("run", false);
    animator->SetBool("walk", false);
  }
}

// Trigger and solid contacts share one flag, set by the latest event.
void PlayerMovement::Touch(engine::Collider& other, bool begins) {
  if (other.gameObject().tag == "Obstacle") isColliding = begins;
}
