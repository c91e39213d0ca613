// Arbitrary bytes as a portrait rig beside the real atlases: it loads, or fails naming the file and a JSON path;
// a rig that loads poses through every animation, looped and not, without a crash.
#include "ContentFuzz.h"
#include "platform/portrait/AnimationState.h"
#include "platform/portrait/Skeleton.h"
#include "platform/portrait/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ContentFolder folder("resources/zz_fuzz_SkeletonData.json");
  folder.Write(data, size);
  auto rig = folder.Load<engine::SkeletonData>();
  if (!rig) return 0;
  engine::Skeleton skeleton(rig);
  engine::AnimationState state(rig);
  int track = 0;
  for (const auto& name : rig->AnimationNames()) state.SetAnimation(track++ % 3, name, track % 2 == 0);
  for (float delta : {0.0f, 0.25f, 1.0f, 10.0f}) {
    state.Update(delta);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
  }
  return 0;
}
