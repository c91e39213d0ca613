// The directional light of a scene, with its ambient term.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/math/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;
  Color ambient{0.35f, 0.38f, 0.45f, 1};

  // Lights shown and enabled, in enabling order.
  static const std::vector<Light*>& allLights();
  // The one that lights the scene: the earliest enabled, so a scene loaded on top keeps the first one's light;
  // nullptr when none.
  static Light* current();

  static void Describe(ClassInfo<Light>& c) {
    c.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
