// One posed instance of a rig: bones with local and world transforms, slots with their current picture.
#pragma once
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/portrait/SkeletonData.h"

namespace engine {

// Maps a bone's local space into skeleton space: (x, y) -> (a x + b y + worldX, c x + d y + worldY).
struct BoneWorld {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  // Scale, then rotation (degrees, counter-clockwise), then translation.
  static BoneWorld Of(Vector2 position, float rotation, Vector2 scale);
  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  // This transform after `local`: local space of a child into the space this one maps to.
  BoneWorld operator*(const BoneWorld& local) const {
    return {a * local.a + b * local.c, a * local.b + b * local.d, c * local.a + d * local.c,
            c * local.b + d * local.d, a * local.x + b * local.y + x, c * local.x + d * local.y + y};
  }
};

struct Bone {
  Vector2 position;
  float rotation = 0;
  Vector2 scale{1, 1};
  BoneWorld world;
};

struct Slot {
  const RegionAttachment* attachment = nullptr;
  Color color;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *rig; }
  std::vector<Bone> bones;
  std::vector<Slot> slots;

  void SetToSetupPose();
  // Bones are stored parents first, so one pass computes every world transform.
  void UpdateWorldTransform();
  int FindBone(const std::string& name) const;

 private:
  std::shared_ptr<const SkeletonData> rig;
  // Each slot's picture in the setup pose, found once: the pose is set again every frame.
  std::vector<const RegionAttachment*> setupAttachments;
};

}  // namespace engine
