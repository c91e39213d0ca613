#include "platform/portrait/SkeletonGraphic.h"

namespace engine {

void SkeletonGraphic::Initialize(bool overwrite) {}

void SkeletonGraphic::Quads(std::vector<PortraitQuad>& out) const { out.clear(); }

void SkeletonGraphic::Awake() {}

void SkeletonGraphic::Update() {}

}  // namespace engine
