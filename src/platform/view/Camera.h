// A view into the 3D scene; the enabled one draws and turns taps into rays.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.55f, 0.75f, 0.95f, 1};
  int depth = 0;
  // Draws only the objects of its own scene, lit by that scene's light when it has one: a room loaded on top of
  // the town shows without the town around it.
  bool ownSceneOnly = false;

  // Cameras shown and enabled, in enabling order.
  static const std::vector<Camera*>& allCameras();
  // The one that draws: highest depth, latest enabled among equals; nullptr when none.
  static Camera* current();
  // Ray through a point in UI reference pixels (1280x720 space).
  void ScreenPointToRay(Vector2 point, Vector3& origin, Vector3& direction) const;

  static void Describe(ClassInfo<Camera>& c) {
    c.Field("fieldOfView", &Camera::fieldOfView).Field("nearClipPlane", &Camera::nearClipPlane);
    c.Field("farClipPlane", &Camera::farClipPlane).Field("backgroundColor", &Camera::backgroundColor);
    c.Field("depth", &Camera::depth).Field("ownSceneOnly", &Camera::ownSceneOnly);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
