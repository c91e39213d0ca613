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
  if (joyStickIntensity > runSpeed)
    SetGait(false, true);
  else if (joyStickIntensity > walkSpeed)
    SetGait(true, false);
  else
    SetGait(false, false);

  Vector3 raw{h, 0, v};
  float length = raw.Magnitude();
  direction = length > 0.00001f ? raw / length : Vector3::Zero();
  currentSpeed = joyStickIntensity == 0 ? 0 : (joyStickIntensity <= startRunningAmount ? walk : run);

  if (direction.x > 0) transform().localRotation = engine::Quaternion::Identity();
  if (direction.x < 0) transform().localRotation = engine::Quaternion::Euler(0, 180, 0);
  transform().Translate(direction * currentSpeed * engine::Time::fixedDeltaTime());
}

void PlayerMovement::SetGait(bool walking, bool running) {
  // The parameter turned on is set before the one turned off, as the controller expects.
  if (animator) {
    if (running) {
      animator->SetBool("run", true);
      animator->SetBool("walk", false);
    } else if (walking) {
      animator->SetBool("walk", true);
      animator->SetBool("run", false);
    } else {
      animator->SetBool("run", false);
      animator->SetBool("walk", false);
    }
  }
  isWalking = walking;
  isRunning = running;
}

void PlayerMovement::Update() {
  if (canMove)
    PlayFootstepSound();
  else
    footstepTimer = 0;
}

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

void PlayerMovement::StopMovement() {
  auto* body = gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->velocity = Vector3::Zero();
  if (animator) {
    animator->SetBool("run", false);
    animator->SetBool("walk", false);
  }
}

void PlayerMovement::Touch(engine::Collider& other, bool begins) {
  if (other.gameObject().tag == "Obstacle") isColliding = begins;
}
