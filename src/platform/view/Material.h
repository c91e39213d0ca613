// Surface colour of a renderer, shared by every renderer that names the same file.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/math/Color.h"

namespace engine {

struct Material {
  Color color;
  static void Describe(ClassInfo<Material>& c) { c.Field("color", &Material::color); }
};

}  // namespace engine
