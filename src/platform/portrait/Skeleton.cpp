#include "platform/portrait/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : rig(std::move(data)) {
  bones.resize(rig->bones.size());
  slots.resize(rig->slots.size());
  SetToSetupPose();
}

void Skeleton::SetToSetupPose() {}

void Skeleton::UpdateWorldTransform() {}

int Skeleton::FindBone(const std::string& name) const {
  for (size_t i = 0; i < rig->bones.size(); ++i)
    if (rig->bones[i].name == name) return int(i);
  return -1;
}

}  // namespace engine
