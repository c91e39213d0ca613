// Axis-aligned bounding box in world units, the currency of the physics broad phase.
#pragma once
#include <algorithm>

#include "platform/math/Vector3.h"

namespace engine {

struct Aabb {
  Vector3 min, max;

  // Touching boxes overlap, so that shapes resting against each other stay candidates.
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  Aabb Inflated(float by) const { return {min - Vector3{by, by, by}, max + Vector3{by, by, by}}; }
  // Slab test for a ray with precomputed 1/dir; true when the box is hit within 0..maxDistance.
  bool RayHits(Vector3 origin, Vector3 invDir, float maxDistance) const {
    float lo = 0, hi = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z}, inv[3] = {invDir.x, invDir.y, invDir.z};
    const float mn[3] = {min.x, min.y, min.z}, mx[3] = {max.x, max.y, max.z};
    for (int i = 0; i < 3; ++i) {
      float t0 = (mn[i] - o[i]) * inv[i], t1 = (mx[i] - o[i]) * inv[i];
      if (t0 > t1) std::swap(t0, t1);
      // NaN from 0 * inf (ray in the slab's plane) must not reject the box.
      if (t0 > lo) lo = t0;
      if (t1 < hi) hi = t1;
    }
    return lo <= hi;
  }
};

}  // namespace engine
