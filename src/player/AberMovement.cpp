/*
 * Walks a figure back and forth between two points with a sideways sway. Update moves basePosition
 * along the straight path and adds lateralOffset, which the coroutine begun in Start changes; kept
 * apart, the sway never builds up in the path.
 */
#include "player/AberMovement.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using engine::Vector3;

void AberMovement::Start() {
  basePosition = spawnPoint;
  transform().SetPosition(basePosition);
  const Vector3 way = endPoint - spawnPoint;
  const Vector3 dir = way.Magnitude() > 0.00001f ? way.Normalized() : Vector3::Zero();
  // For a path along +z this gives +x: level, and at right angles to the way.
  lateralAxis = Vector3::Cross(Vector3::Up(), dir).Normalized();
  StartCoroutine(LateralOscillation());
}

void AberMovement::Update() {
  const Vector3 target = movingToEnd ? endPoint : spawnPoint;
  basePosition = Vector3::MoveTowards(basePosition, target, speed * engine::Time::deltaTime());
  // Kept on by every frame: the parameter is written only when something else has turned it off.
  if (engine::Animator* a = animator.Get(); a && !*walk.Of(*a)[0]) a->SetBool("walk", true);
  // Measured from the path, not the swayed position, so the sway can't put off the turn.
  if (Vector3::Distance(basePosition, target) < 0.1f) {
    movingToEnd = !movingToEnd;
    TurnAround();
  }
  transform().SetPosition(basePosition + lateralAxis * lateralOffset);
}

void AberMovement::TurnAround() {
  const float yaw = transform().eulerAngles().y;
  transform().SetEulerAngles({0, engine::Mathf::Approximately(yaw, 180) ? 0.0f : 180.0f, 0});
}

engine::Sequence AberMovement::LateralOscillation() {
  // Each quarter must take time, or the loop would never give the frame back.
  if (lateralMoveDuration <= 0) co_return;
  for (;;) {
    co_await MoveLateralTo(lateralDistance, lateralMoveDuration);
    co_await MoveLateralTo(0, lateralMoveDuration);
    co_await MoveLateralTo(-lateralDistance, lateralMoveDuration);
    co_await MoveLateralTo(0, lateralMoveDuration);
  }
}

engine::Sequence AberMovement::MoveLateralTo(float targetOffset, float duration) {
  const float start = lateralOffset;
  float elapsed = 0;
  while (elapsed < duration) {
    // With a distance of 0.5 and a duration of 0.3, the first quarter is at 0.25 after 0.15 s.
    lateralOffset = start + (targetOffset - start) * (elapsed / duration);
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // Frames rarely end exactly on the duration; setting the target keeps the shortfall out of the
  // next quarter's start.
  lateralOffset = targetOffset;
}
