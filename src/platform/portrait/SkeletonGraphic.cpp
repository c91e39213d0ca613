/*
 * Ties a rig and its animation state to a UI object. Initialize builds both, Update advances and
 * re-poses them each time it runs, and Quads turns the current pose into coloured rectangles for
 * drawing. Without data there is no posed skeleton, and Update and Quads then have nothing to do.
 */
#include "platform/portrait/SkeletonGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void SkeletonGraphic::Initialize(bool overwrite) {
  if (posed && !overwrite) return;
  // Dropped before the data is checked, so overwriting with no data leaves no old portrait behind.
  posed.reset();
  state = AnimationState(skeletonDataAsset);
  if (!skeletonDataAsset) return;
  posed.emplace(skeletonDataAsset);
  if (Trace::Enabled()) Trace::Emit("portrait_init", {{"skeleton", skeletonDataAsset->name}});
  if (!startingAnimation.empty()) state.SetAnimation(0, startingAnimation, startingLoop);
  // Poses at time zero, so Quads has a valid picture before the first Update.
  state.Apply(*posed);
}

void SkeletonGraphic::Quads(std::vector<PortraitQuad>& out) const {
  out.clear();
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!posed || !rt) return;
  // Skeleton space is y up; the turn and scale of the object act on it before it lands in the
  // UI's y-down pixels, so a half turn about the vertical axis mirrors the portrait.
  const Rect& r = rt->rect();
  Vector2 origin{r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
  Quaternion turn = transform().rotation();
  Vector3 scale = transform().lossyScale();
  Vector3 ax = turn * Vector3{scale.x, 0, 0}, ay = turn * Vector3{0, scale.y, 0};
  BoneWorld toUi{ax.x, ay.x, -ax.y, -ay.y, origin.x, origin.y};
  for (size_t i = 0; i < posed->slots.size(); ++i) {
    const Slot& slot = posed->slots[i];
    if (!slot.attachment) continue;
    const RegionAttachment& a = *slot.attachment;
    // Read right to left: picture to bone, bone to skeleton, skeleton to UI. The factors cannot be
    // swapped.
    BoneWorld m = toUi * posed->bones[posed->data().slots[i].bone].world * BoneWorld::Of(a.position, a.rotation, a.scale);
    float hw = a.size.x / 2, hh = a.size.y / 2;
    Color c{color.r * slot.color.r, color.g * slot.color.g, color.b * slot.color.b, color.a * slot.color.a};
    // The corners are still y up here, so positive `hh` is the top edge.
    out.push_back({{m.Apply({-hw, hh}), m.Apply({hw, hh}), m.Apply({hw, -hh}), m.Apply({-hw, -hh})}, a.uv, c});
  }
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::Update() {
  if (!posed) return;
  state.Update(Time::deltaTime() * timeScale);
  state.Apply(*posed);
}

}  // namespace engine
