// A portrait rig: bones, slots in draw order, the default skin's image regions of one atlas, and
// named animations of keyframed timelines. Loaded from "<assets>/resources/<name>.json".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

namespace engine {

// Skeleton space: y up, one unit per atlas pixel at attachment scale 1.
struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for the root
  Vector2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vector2 scale{1, 1};
};

// A picture of the atlas placed on its slot's bone; `size` in skeleton units before `scale`.
struct RegionAttachment {
  Rect uv;  // in 0..1 of the atlas, v down
  Vector2 position;
  float rotation = 0;
  Vector2 scale{1, 1};
  Vector2 size;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty shows nothing
  Color color;
};

// A key holds its value until the next key (stepped) or blends toward it (linear).
template <class V>
struct Key {
  float time = 0;
  V value{};
  bool stepped = false;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Key<float>> rotate;       // degrees added to the setup rotation
  std::vector<Key<Vector2>> translate;  // added to the setup position
  std::vector<Key<Vector2>> scale;      // multiplies the setup scale
};

struct SlotTimeline {
  int slot = 0;
  std::vector<Key<std::string>> attachment;  // always stepped
  std::vector<Key<Color>> color;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

class SkeletonData {
 public:
  std::string name;  // the file's stem, as traced
  std::shared_ptr<const Sprite> atlas;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order
  // Default skin: the attachments of each slot (by slot index), by name.
  std::vector<std::map<std::string, RegionAttachment>> skin;
  std::vector<Animation> animations;

  const Animation* FindAnimation(const std::string& animation) const;
  bool HasAnimation(const std::string& animation) const { return FindAnimation(animation) != nullptr; }
  std::vector<std::string> AnimationNames() const;
  const RegionAttachment* FindAttachment(int slot, const std::string& attachment) const;
};

template <>
struct AssetLoader<SkeletonData> {
  static std::shared_ptr<const SkeletonData> Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                  const std::string& jsonPath);
};

}  // namespace engine
