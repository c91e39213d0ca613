// A portrait widget: a posed rig drawn inside its UI rectangle, the skeleton's origin at the rectangle's
// pivot, scaled by the object's scale and mirrored by its turn about the vertical axis.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/portrait/AnimationState.h"
#include "platform/portrait/Skeleton.h"
#include "platform/portrait/SkeletonData.h"
#include "platform/ui/Graphic.h"

namespace engine {

// One slot's picture in reference pixels of the UI, corners in the order of the picture's
// top-left, top-right, bottom-right, bottom-left.
struct PortraitQuad {
  std::array<Vector2, 4> corners;
  Rect uv;
  Color color;
};

class SkeletonGraphic : public Graphic {
 public:
  std::shared_ptr<const SkeletonData> skeletonDataAsset;
  float timeScale = 1;
  std::string startingAnimation;
  bool startingLoop = true;

  // Builds the skeleton and animation state from the data (always when `overwrite`, else only if
  // there is none yet), with the starting animation, if named, on track 0.
  void Initialize(bool overwrite);
  AnimationState& GetAnimationState() { return state; }
  // The posed skeleton, or nullptr before initialisation or without data.
  const Skeleton* skeleton() const { return posed ? &*posed : nullptr; }
  // The slots' pictures in draw order, placed by the object's rectangle and transform.
  void Quads(std::vector<PortraitQuad>& out) const;

  static void Describe(ClassInfo<SkeletonGraphic>& c) {
    c.Field("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset).Field("timeScale", &SkeletonGraphic::timeScale);
    c.Field("startingAnimation", &SkeletonGraphic::startingAnimation);
    c.Field("startingLoop", &SkeletonGraphic::startingLoop).Field("color", &SkeletonGraphic::color);
    c.Field("raycastTarget", &SkeletonGraphic::raycastTarget);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::optional<Skeleton> posed;
  AnimationState state;
};

}  // namespace engine
