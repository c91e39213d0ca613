/*
 * Moves the camera by a time-scaled fraction of its gap to the goal, then places it exactly there
 * once within stopThreshold.
 */
#include "player/CameraFollowing.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

using engine::Vector3;

void CameraFollowing::LateUpdate() {
  if (!player) return;
  const Vector3 camera = transform().position();
  const Vector3 target = player->transform.position();
  const float lead = target.x - camera.x >= 0 ? lookAheadDistance : -lookAheadDistance;
  const Vector3 desired = target + offset + Vector3{lead, 0, 0};
  // A rate of 0.3 over a 0.02 s frame gives 0.006; the clamp stops a long frame from overshooting.
  const float t = engine::Mathf::Clamp01(smoothTime * engine::Time::deltaTime());
  if (Vector3::Distance(camera, desired) > stopThreshold)
    transform().SetPosition(camera + (desired - camera) * t);
  else
    transform().SetPosition(desired);
}
