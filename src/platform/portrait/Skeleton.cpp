/*
 * Holds the pose of one rig instance and turns local bone values into skeleton space. The
 * constructor sizes bones and slots to match the rig, so an index means the same in both, and sets
 * the setup pose. After local values change, UpdateWorldTransform must run before the world
 * transforms are read.
 */
#include "platform/portrait/Skeleton.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

BoneWorld BoneWorld::Of(Vector2 position, float rotation, Vector2 scale) {
  // Rotation 90 with scale (2, 1) sends (1, 0) to (0, 2): stretched first, then turned.
  float r = rotation * Mathf::Deg2Rad, cos = std::cos(r), sin = std::sin(r);
  return {cos * scale.x, -sin * scale.y, sin * scale.x, cos * scale.y, position.x, position.y};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : rig(std::move(data)) {
  bones.resize(rig->bones.size());
  slots.resize(rig->slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string& name = rig->slots[i].attachment;
    // These pointers lead into the rig's skin maps, which `rig` keeps alive.
    setupAttachments.push_back(name.empty() ? nullptr : rig->FindAttachment(int(i), name));
  }
  SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = rig->bones[i];
    bones[i].position = b.position;
    bones[i].rotation = b.rotation;
    bones[i].scale = b.scale;
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotData& s = rig->slots[i];
    slots[i].attachment = setupAttachments[i];
    slots[i].color = s.color;
  }
}

void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone& bone = bones[i];
    BoneWorld local = BoneWorld::Of(bone.position, bone.rotation, bone.scale);
    int parent = rig->bones[i].parent;
    bone.world = parent < 0 ? local : bones[parent].world * local;
  }
}

int Skeleton::FindBone(const std::string& name) const {
  for (size_t i = 0; i < rig->bones.size(); ++i)
    if (rig->bones[i].name == name) return int(i);
  return -1;
}

}  // namespace engine
