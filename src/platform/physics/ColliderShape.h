// A collider's shape as authored, in the owner's local space (before the owner's scale).
#pragma once
#include "platform/math/Vector3.h"

namespace engine {

struct ColliderShape {
  enum class Type { Box, Sphere, Capsule };
  Type type = Type::Box;
  Vector3 center;                  // offset from the owner's origin
  Vector3 size = Vector3::One();   // box edge lengths
  float radius = 0.5f;             // sphere and capsule
  float height = 2.0f;             // capsule, end to end, caps included
  int direction = 1;               // capsule axis: 0 x, 1 y, 2 z
};

}  // namespace engine
