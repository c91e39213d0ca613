#include "player/CameraRail.h"

#include "platform/core/Time.h"

void CameraRail::Update() {
  if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(waypoints.size())) return;
  engine::GameObject* mark = waypoints[currentWaypointIndex].Get();
  // A mark gone from the scene is passed over like a reached one.
  if (!mark) {
    ++currentWaypointIndex;
    return;
  }
  const float step = speed * engine::Time::deltaTime();
  const engine::Vector3 d = mark->transform.position() - transform().position();
  // Reaching a mark does not snap onto it: the next frame heads for the following one.
  if (d.Magnitude() <= step) {
    ++currentWaypointIndex;
    return;
  }
  transform().Translate(d.Normalized() * step);
}
