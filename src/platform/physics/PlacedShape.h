// A collider placed in the world, with the exact geometric queries the physics world needs: overlap, push-out
// and ray. Spheres and capsules are one kind here: a segment swept by a radius (a sphere's segment is a point).
#pragma once
#include <optional>

#include "platform/math/Aabb.h"
#include "platform/physics/ColliderShape.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

struct PlacedShape {
  enum class Kind { Box, Round };
  struct RayHit { float distance; Vector3 normal; };

  // Fields a move touches come first, together.
  Kind kind = Kind::Box;
  float radius = 0;        // round; 0 for a box
  Vector3 center;          // box centre, or segment midpoint
  Vector3 a, b;            // round: segment ends
  Vector3 offset;          // centre relative to the owner's position
  Vector3 spine;           // round: from the centre to b
  Vector3 reach;           // half extents of the bounds about the centre, before the radius
  Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // box axes, unit length
  Vector3 half;            // box half extents along axis[]

  // Scale follows the engine's collider rules: boxes scale per axis; a sphere takes the largest |scale|; a
  // capsule's height takes the scale along its axis and its radius the larger of the other two.
  static PlacedShape Place(const ColliderShape& shape, Vector3 position, Quaternion rotation, Vector3 scale);

  // Same as Place with the owner moved to `position`, rotation and scale unchanged; bit for bit, but cheaper.
  // Forced inline: these run for every moving proxy every step, and a call returns its box through memory.
  [[gnu::always_inline]] void MoveTo(Vector3 position) {
    center = position + offset;
    a = center - spine;
    b = center + spine;
  }
  // The segment's ends lie at centre -+ spine, so their smaller coordinate is centre - |spine| (bit for bit as
  // MoveTo places them; within an ulp after a Translate, which the contact offset covers): the bounds need no
  // comparisons. A box's axes and half extents give `reach` likewise.
  [[gnu::always_inline]] Aabb Bounds() const {
    Vector3 r{radius, radius, radius};
    return {(center - reach) - r, (center + reach) + r};
  }
  void Translate(Vector3 by) {
    center += by;
    a += by;
    b += by;
  }

  // True when the shapes come closer than `margin` (0: they intersect or touch).
  static bool Overlap(const PlacedShape& s, const PlacedShape& t, float margin);
  // The same for two spheres, bit for bit.
  static bool PointsOverlap(Vector3 a, float radiusA, Vector3 b, float radiusB, float margin) {
    float reach = radiusA + radiusB + margin;
    return (a - b).SqrMagnitude() <= reach * reach;
  }
  // The shortest translation that takes `mover` out of `fixed`, or none when they do not interpenetrate.
  static std::optional<Vector3> PushOut(const PlacedShape& mover, const PlacedShape& fixed);
  // First entry of a ray (dir unit length) within maxDistance. A ray starting inside the shape does not hit it.
  std::optional<RayHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance) const;
};

}  // namespace engine
