/*
 * Keeps the enabled cameras in a shared list, picks the one to draw with, and turns a screen point
 * into a world ray.
 */
#include "platform/view/Camera.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/math/Mathf.h"

namespace engine {
const std::vector<Camera*>& Camera::allCameras() { return LiveList<Camera>::Items(); }

Camera* Camera::current() {
  Camera* best = nullptr;
  for (Camera* c : LiveList<Camera>::Items())
    if (!best || c->depth >= best->depth) best = c;
  return best;
}

void Camera::OnEnable() { LiveList<Camera>::Add(this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

void Camera::ScreenPointToRay(Vector2 p, Vector3& origin, Vector3& direction) const {
  float aspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
  // Maps x to -1..1 and y to 1..-1, since UI y grows downwards: the point (640, 360) gives (0, 0),
  // a ray straight along the camera's own z.
  float ndcX = p.x / Canvas::kReferenceWidth * 2 - 1;
  float ndcY = 1 - p.y / Canvas::kReferenceHeight * 2;
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  Vector3 local{ndcX * t * aspect, ndcY * t, 1};
  origin = transform().position();
  direction = (transform().rotation() * local).Normalized();
}

}  // namespace engine
