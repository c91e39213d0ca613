// The directional light of a scene, with its ambient term.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/math/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;
  Color ambient{0.35f, 0.38f, 0.45f, 1};

  static void Describe(ClassInfo<Light>& c) {
    c.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
  }
};

}  // namespace engine
