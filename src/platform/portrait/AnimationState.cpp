/*
 * Plays animations on numbered tracks and writes the result into a skeleton. SetAnimation fills a
 * track, Update advances the clocks of the occupied ones, and Apply resets the skeleton, lets the
 * tracks overwrite what they animate in rising order, then computes world transforms. Tracks hold
 * plain pointers into the rig, which the state's shared pointer keeps alive.
 */
#include "platform/portrait/AnimationState.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/portrait/Skeleton.h"

namespace engine {
namespace {

// Portraits use a track or two; a wild track number is a content mistake, not a reason to allocate.
constexpr int kMaxTracks = 16;

float Blend(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Blend(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Color Blend(Color a, Color b, float t) { return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)}; }
// Names cannot be mixed, so the earlier key's name holds until the next key's time.
const std::string& Blend(const std::string& a, const std::string&, float) { return a; }

// The timeline's value at `time`: the first key before it starts, the last after it ends.
template <class V>
V Sample(const std::vector<Key<V>>& keys, float time) {
  // Needs at least one key, which ApplyAnimation checks first. `next` ends on the first key later
  // than `time`, so the division below has no zero gap: keys at 1 and 3 with values 10 and 20 give
  // 15 at time 2.
  size_t next = 0;
  while (next < keys.size() && keys[next].time <= time) ++next;
  if (next == 0) return keys.front().value;
  const Key<V>& from = keys[next - 1];
  if (next == keys.size() || from.stepped) return from.value;
  const Key<V>& to = keys[next];
  return Blend(from.value, to.value, (time - from.time) / (to.time - from.time));
}

void ApplyAnimation(const Animation& anim, float time, Skeleton& skeleton) {
  const SkeletonData& rig = skeleton.data();
  for (const BoneTimeline& tl : anim.bones) {
    Bone& bone = skeleton.bones[tl.bone];
    const BoneData& setup = rig.bones[tl.bone];
    // Starts from the setup value, not the bone's current one, so a higher track replaces a lower
    // one: setup 10 and a key of 30 give 40 whatever was there.
    if (!tl.rotate.empty()) bone.rotation = setup.rotation + Sample(tl.rotate, time);
    if (!tl.translate.empty()) bone.position = setup.position + Sample(tl.translate, time);
    if (!tl.scale.empty()) bone.scale = setup.scale * Sample(tl.scale, time);
  }
  for (const SlotTimeline& tl : anim.slots) {
    Slot& slot = skeleton.slots[tl.slot];
    if (!tl.attachment.empty()) {
      const std::string& name = Sample(tl.attachment, time);
      slot.attachment = name.empty() ? nullptr : rig.FindAttachment(tl.slot, name);
    }
    if (!tl.color.empty()) slot.color = Sample(tl.color, time);
  }
}

}  // namespace

void AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const Animation* anim = rig ? rig->FindAnimation(name) : nullptr;
  std::string skeleton = rig ? rig->name : "";
  if (track < 0 || track >= kMaxTracks) {
    Log::Warning(fmt::format("portrait \"{}\": no track {} for animation \"{}\"", skeleton, track, name));
    return;
  }
  if (!anim) {
    Log::Warning(fmt::format("portrait \"{}\": no animation \"{}\"", skeleton, name));
    return;
  }
  // Tracks skipped over by the resize have no animation, and Update and Apply pass them by.
  if (size_t(track) >= tracks.size()) tracks.resize(track + 1);
  tracks[track] = {anim, loop, 0};
  if (Trace::Enabled())
    Trace::Emit("portrait_anim", {{"skeleton", skeleton}, {"track", track}, {"animation", name}, {"loop", loop}});
}

const Animation* AnimationState::Current(int track) const {
  return track >= 0 && size_t(track) < tracks.size() ? tracks[track].animation : nullptr;
}

void AnimationState::Update(float delta) {
  for (Track& t : tracks)
    if (t.animation) t.time += delta;
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetToSetupPose();
  for (const Track& t : tracks) {
    if (!t.animation) continue;
    float d = t.animation->duration;
    // With a duration of 2, a clock at 2.5 samples at 0.5 when looping and at 2 otherwise. Zero
    // duration is caught first because fmod by zero gives NaN.
    float time = d <= 0 ? 0 : t.loop ? std::fmod(t.time, d) : std::min(t.time, d);
    ApplyAnimation(*t.animation, time, skeleton);
  }
  skeleton.UpdateWorldTransform();
}

}  // namespace engine
