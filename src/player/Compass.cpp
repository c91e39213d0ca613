/*
 * Turns the needle part of the way toward one target per frame. The index advances only past a
 * target that is gone or inactive, so a usable one is kept.
 */
#include "player/Compass.h"

#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

using engine::Quaternion;

void Compass::Update() {
  if (targets.empty() || !player) return;
  const int count = static_cast<int>(targets.size());
  // An index set out of range in content starts the search at the first target.
  if (currentTargetIndex < 0 || currentTargetIndex >= count) currentTargetIndex = 0;
  engine::GameObject* target = targets[currentTargetIndex].Get();
  if (!target || !target->activeInHierarchy()) {
    // One candidate is tried per frame, wrapping from index 2 to 0 in a list of three, so a list
    // with no usable target cannot loop forever.
    currentTargetIndex = (currentTargetIndex + 1) % count;
    return;
  }
  engine::Vector3 d = target->transform.position() - player->transform.position();
  d.y = 0;
  const Quaternion goal = Quaternion::LookRotation(d, engine::Vector3::Up());
  const float yaw = Quaternion::Slerp(transform().rotation(), goal, engine::Time::deltaTime() * rotationSpeed).EulerAngles().y;
  transform().SetEulerAngles({0, yaw, 0});
}
