/*
 * Turns the joystick into a gait and a position step on each physics step, unless isColliding
 * holds the character still. Touching an obstacle sets that flag, and either leaving it or the
 * half-second coroutine clears it, so lasting contact does not freeze the character for good.
 */
#include "player/CharMovement.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using engine::Vector3;

void CharMovement::FixedUpdate() {
  if (isColliding) return SetGait(false, false);
  const engine::Vector2 stick = joystick ? joystick->Direction() : engine::Vector2{};
  const Vector3 raw{stick.x, 0, stick.y};
  // Unit length makes the speed depend on the gait alone, not on how far the stick is tilted.
  const Vector3 d = raw.Magnitude() > 0.00001f ? raw.Normalized() : Vector3::Zero();
  if (d.Magnitude() < 0.1f) return SetGait(false, false);
  const float x = std::fabs(stick.x), y = std::fabs(stick.y);
  // The last test catches diagonals: (0.6, 0.6) runs although neither axis passes 0.9, while (0.8,
  // 0.3) walks.
  const bool running = x > 0.9f || y > 0.9f || (x > 0.5f && y > 0.5f);
  SetGait(!running, running);
  const float speed = running ? runSpeed : walkSpeed;
  if (_rb) _rb->MovePosition(_rb->transform().position() + d * speed * engine::Time::fixedDeltaTime());
  transform().localRotation = engine::Quaternion::Euler(0, stick.x < 0 ? 180 : 0, 0);
}

void CharMovement::SetGait(bool walking, bool running) {
  if (!_animator) return;
  // The parameter turned on is set before the one turned off, as the controller expects.
  if (running) {
    _animator->SetBool("run", true);
    _animator->SetBool("walk", false);
  } else {
    _animator->SetBool("walk", walking);
    _animator->SetBool("run", false);
  }
}

void CharMovement::OnCollisionEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Obstacle") return;
  isColliding = true;
  StartCoroutine(ReleaseAfterBump());
}

void CharMovement::OnCollisionExit(engine::Collider& other) {
  if (other.gameObject().tag == "Obstacle") isColliding = false;
}

engine::Sequence CharMovement::ReleaseAfterBump() {
  co_await engine::Wait(0.5);
  isColliding = false;
}
