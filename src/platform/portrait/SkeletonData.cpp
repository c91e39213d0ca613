/*
 * Loads a portrait rig from JSON, checks it and answers lookups by name. Load parses the file and
 * hands it to a RigReader, which fills the SkeletonData section by section, turning names into
 * indices as it goes. Each section leans on the ones read before it, so the order of reading
 * matters. Bad references are reported at load time, which lets the posing code use the stored
 * indices without checking them. The finished rig is shared as const, and the Find methods return
 * pointers into it.
 */
#include "platform/portrait/SkeletonData.h"

#include <algorithm>

#include "platform/content/ClassInfo.h"

namespace engine {
namespace {

// Reads one rig file; every error names the JSON path of the field at fault.
class RigReader {
 public:
  // Keeps references to its arguments, so the JSON, the context and the output must outlive the
  // reader.
  RigReader(const Json& json, const LoadContext& ctx, SkeletonData& out) : j(json), ctx(ctx), rig(out) {}

  void Read() {
    detail::Expect(j.is_object(), j, "an object", ctx, "");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "atlas" && it.key() != "regions" && it.key() != "bones" && it.key() != "slots" &&
          it.key() != "skin" && it.key() != "animations")
        ctx.Fail(it.key(), "unknown field");
    FieldCodec<std::shared_ptr<const Sprite>>::Read(Required("atlas"), rig.atlas, ctx, "atlas");
    if (!rig.atlas) ctx.Fail("atlas", "a rig needs an atlas picture");
    // The order is fixed by what each step looks up: regions need the atlas size, slots need the
    // bones, the skin needs slots and regions, and animations need bones, slots and the skin.
    ReadRegions();
    ReadBones();
    ReadSlots();
    ReadSkin();
    ReadAnimations();
  }

 private:
  // Relies on Fail not returning, as IndexOf does too: there is no usable value to go on with.
  const Json& Required(const char* key) {
    if (!j.contains(key)) ctx.Fail(key, "missing");
    return j[key];
  }
  // `fallback` is a copy that doubles as the result: the codec overwrites it when the field is
  // there, otherwise it comes back unchanged.
  template <class T>
  T Get(const Json& o, const char* key, T fallback, const std::string& path) {
    if (const Json* v = detail::Member(o, key)) FieldCodec<T>::Read(*v, fallback, ctx, detail::Key(path, key));
    return fallback;
  }
  // Refuses keys outside the list, so a misspelt optional field is an error instead of quietly
  // taking its default.
  void Object(const Json& o, const std::string& path, std::initializer_list<const char*> keys) {
    detail::Expect(o.is_object(), o, "an object", ctx, path);
    for (auto it = o.begin(); it != o.end(); ++it)
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
        ctx.Fail(path + "." + it.key(), "unknown field");
  }
  // The position found here is what the rig stores in place of the name, so the lists must keep
  // their order once read.
  template <class List>
  int IndexOf(const List& list, const std::string& name, const char* what, const std::string& path) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return int(i);
    ctx.Fail(path, std::string("no ") + what + " \"" + name + "\"");
  }

  // Bones and slots are referred to by name, so a second of the same name could never be reached.
  template <class List>
  void ExpectNew(const List& list, const std::string& name, const char* what, const std::string& path) {
    if (std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.name == name; }))
      ctx.Fail(path, std::string("a second ") + what + " named \"" + name + "\"");
  }

  void ReadRegions() {
    const Json& r = Required("regions");
    detail::Expect(r.is_object(), r, "an object of regions", ctx, "regions");
    for (auto it = r.begin(); it != r.end(); ++it) {
      std::string path = "regions." + it.key();
      auto f = detail::Floats<4>(it.value(), ctx, path);
      // Width and height must be above zero, while a region may touch the far edges: on a 200 by
      // 100 atlas, x 150 with width 50 passes and width 51 fails.
      if (f[0] < 0 || f[1] < 0 || f[2] <= 0 || f[3] <= 0 || f[0] + f[2] > rig.atlas->width || f[1] + f[3] > rig.atlas->height)
        ctx.Fail(path, "region lies outside the atlas picture");
      // Pixels become fractions of the atlas: [50, 20, 100, 40] on a 200 by 100 atlas gives 0.25,
      // 0.2, 0.5, 0.4. The pixel size is kept beside it as the default size of attachments.
      regions[it.key()] = {f[0] / rig.atlas->width, f[1] / rig.atlas->height, f[2] / rig.atlas->width,
                           f[3] / rig.atlas->height};
      pixelSizes[it.key()] = {f[2], f[3]};
    }
  }

  void ReadBones() {
    const Json& list = Required("bones");
    detail::Expect(list.is_array() && !list.empty(), list, "a non-empty array of bones", ctx, "bones");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = "bones[" + std::to_string(i) + "]";
      const Json& b = list[i];
      Object(b, path, {"name", "parent", "position", "rotation", "scale"});
      BoneData bone{Get<std::string>(b, "name", "", path), -1, Get<Vector2>(b, "position", {}, path),
                    Get<float>(b, "rotation", 0, path), Get<Vector2>(b, "scale", {1, 1}, path)};
      if (bone.name.empty()) ctx.Fail(path + ".name", "a bone needs a name");
      ExpectNew(rig.bones, bone.name, "bone", path + ".name");
      // The bone is not in the list yet, so it can name neither itself nor a later bone, and the
      // first bone can name no parent at all. Each stored parent index is thus smaller than the
      // bone's own, as Skeleton::UpdateWorldTransform needs.
      if (b.contains("parent"))  // parents come first, so one pass in order poses the tree
        bone.parent = IndexOf(rig.bones, Get<std::string>(b, "parent", "", path), "earlier bone", path + ".parent");
      else if (i > 0)
        ctx.Fail(path + ".parent", "only the first bone may be the root");
      rig.bones.push_back(std::move(bone));
    }
  }

  void ReadSlots() {
    const Json& list = Required("slots");
    detail::Expect(list.is_array(), list, "an array of slots", ctx, "slots");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = "slots[" + std::to_string(i) + "]";
      const Json& s = list[i];
      Object(s, path, {"name", "bone", "attachment", "color"});
      // The bone index 0 is only a placeholder until the name is looked up below.
      SlotData slot{Get<std::string>(s, "name", "", path), 0, Get<std::string>(s, "attachment", "", path),
                    Get<Color>(s, "color", {}, path)};
      if (slot.name.empty()) ctx.Fail(path + ".name", "a slot needs a name");
      ExpectNew(rig.slots, slot.name, "slot", path + ".name");
      slot.bone = IndexOf(rig.bones, Get<std::string>(s, "bone", "", path), "bone", path + ".bone");
      rig.slots.push_back(std::move(slot));
    }
  }

  void ReadSkin() {
    // One map per slot even when the file has no skin, so slot indices fit; slots the skin leaves
    // out keep an empty map.
    rig.skin.resize(rig.slots.size());
    if (j.contains("skin")) {
      const Json& skin = j["skin"];
      detail::Expect(skin.is_object(), skin, "an object of slots", ctx, "skin");
      for (auto it = skin.begin(); it != skin.end(); ++it) {
        std::string path = "skin." + it.key();
        int slot = IndexOf(rig.slots, it.key(), "slot", path);
        detail::Expect(it.value().is_object(), it.value(), "an object of attachments", ctx, path);
        for (auto a = it.value().begin(); a != it.value().end(); ++a)
          rig.skin[slot][a.key()] = ReadAttachment(a.value(), a.key(), path + "." + a.key());
      }
    }
    // Slots were read before the skin existed, so their setup attachments can only be checked now.
    for (size_t i = 0; i < rig.slots.size(); ++i)
      if (!rig.slots[i].attachment.empty()) CheckAttachment(int(i), rig.slots[i].attachment, "slots[" + std::to_string(i) + "].attachment");
  }

  // An attachment with no fields uses the region of its own name at its pixel size: "smile" over a
  // 64 by 32 region becomes a picture 64 by 32 units large, centred on the bone.
  RegionAttachment ReadAttachment(const Json& a, const std::string& name, const std::string& path) {
    Object(a, path, {"region", "position", "rotation", "scale", "size"});
    std::string region = Get<std::string>(a, "region", name, path);
    auto it = regions.find(region);
    if (it == regions.end()) ctx.Fail(path + ".region", "no region \"" + region + "\" in the atlas");
    // `regions` and `pixelSizes` are filled with the same keys, so after the find above this
    // lookup adds no entry.
    return {it->second, Get<Vector2>(a, "position", {}, path), Get<float>(a, "rotation", 0, path),
            Get<Vector2>(a, "scale", {1, 1}, path), Get<Vector2>(a, "size", pixelSizes[region], path)};
  }

  void CheckAttachment(int slot, const std::string& name, const std::string& path) {
    if (!rig.FindAttachment(slot, name))
      ctx.Fail(path, "slot \"" + rig.slots[slot].name + "\" has no attachment \"" + name + "\" in the skin");
  }

  void ReadAnimations() {
    if (!j.contains("animations")) return;
    const Json& all = j["animations"];
    detail::Expect(all.is_object(), all, "an object of animations", ctx, "animations");
    for (auto it = all.begin(); it != all.end(); ++it) {
      std::string path = "animations." + it.key();
      Object(it.value(), path, {"bones", "slots"});
      Animation anim;
      anim.name = it.key();
      // `anim.duration` is passed by reference through the Keys calls and grows to the latest key
      // time: a rotate ending at 1.5 and a colour ending at 2 give a duration of 2.
      ReadTimelines(it.value(), "bones", path, [&](const Json& t, const std::string& name, const std::string& at) {
        Object(t, at, {"rotate", "translate", "scale"});
        BoneTimeline tl;
        tl.bone = IndexOf(rig.bones, name, "bone", at);
        tl.rotate = Keys<float>(t, "rotate", at, anim.duration);
        tl.translate = Keys<Vector2>(t, "translate", at, anim.duration);
        tl.scale = Keys<Vector2>(t, "scale", at, anim.duration);
        anim.bones.push_back(std::move(tl));
      });
      ReadTimelines(it.value(), "slots", path, [&](const Json& t, const std::string& name, const std::string& at) {
        Object(t, at, {"attachment", "color"});
        SlotTimeline tl;
        tl.slot = IndexOf(rig.slots, name, "slot", at);
        tl.attachment = Keys<std::string>(t, "attachment", at, anim.duration);
        // Checks the names now, so that during playback a null attachment comes only from an empty
        // name, which hides the slot.
        for (size_t k = 0; k < tl.attachment.size(); ++k)
          if (!tl.attachment[k].value.empty())
            CheckAttachment(tl.slot, tl.attachment[k].value, at + ".attachment[" + std::to_string(k) + "].value");
        tl.color = Keys<Color>(t, "color", at, anim.duration);
        anim.slots.push_back(std::move(tl));
      });
      rig.animations.push_back(std::move(anim));
    }
  }

  template <class Fn>
  void ReadTimelines(const Json& anim, const char* kind, const std::string& path, Fn read) {
    if (!anim.contains(kind)) return;
    const Json& group = anim[kind];
    detail::Expect(group.is_object(), group, "an object of timelines", ctx, path + "." + kind);
    for (auto it = group.begin(); it != group.end(); ++it) read(it.value(), it.key(), path + "." + kind + "." + it.key());
  }

  // Reads one list of keys and raises `duration` to the last key's time. A missing list gives no
  // keys, which the posing code takes as "leave this property alone".
  template <class V>
  std::vector<Key<V>> Keys(const Json& timeline, const char* kind, const std::string& path, float& duration) {
    std::vector<Key<V>> keys;
    if (!timeline.contains(kind)) return keys;
    const Json& list = timeline[kind];
    std::string at = path + "." + kind;
    detail::Expect(list.is_array(), list, "an array of keys", ctx, at);
    for (size_t i = 0; i < list.size(); ++i) {
      std::string k = detail::Index(at, i);
      Object(list[i], k, {"time", "value", "curve"});
      // Checked apart because Get would quietly turn a missing value into a default one.
      if (!list[i].contains("value")) ctx.Fail(k + ".value", "missing");
      Key<V> key{Get<float>(list[i], "time", 0, k), Get<V>(list[i], "value", {}, k)};
      std::string curve = Get<std::string>(list[i], "curve", "linear", k);
      if (curve != "linear" && curve != "stepped") ctx.Fail(k + ".curve", "expected \"linear\" or \"stepped\", found \"" + curve + "\"");
      key.stepped = curve == "stepped";
      // Sample scans forward and needs rising times. Equal times are allowed and make a jump: with
      // values 0, 10 and 20 at times 0, 1 and 1, time 0.5 gives 5 and time 1 gives 20.
      if (key.time < 0 || (!keys.empty() && key.time < keys.back().time))
        ctx.Fail(k + ".time", "key times must not be negative and must not go back");
      duration = std::max(duration, key.time);
      keys.push_back(std::move(key));
    }
    return keys;
  }

  const Json& j;
  const LoadContext& ctx;
  SkeletonData& rig;
  // Both maps serve only the reading; attachments get copies of what they need.
  std::map<std::string, Rect> regions;
  std::map<std::string, Vector2> pixelSizes;
};

}  // namespace

// The pointer leads into `animations`, so it holds only while the rig lives and that list is
// unchanged.
const Animation* SkeletonData::FindAnimation(const std::string& animation) const {
  for (auto& a : animations)
    if (a.name == animation) return &a;
  return nullptr;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
  std::vector<std::string> names;
  for (auto& a : animations) names.push_back(a.name);
  return names;
}

// Null for a slot index out of range as well as for an unknown name, so callers can pass either
// unchecked.
const RegionAttachment* SkeletonData::FindAttachment(int slot, const std::string& attachment) const {
  if (slot < 0 || size_t(slot) >= skin.size()) return nullptr;
  auto it = skin[slot].find(attachment);
  return it == skin[slot].end() ? nullptr : &it->second;
}

std::shared_ptr<const SkeletonData> AssetLoader<SkeletonData>::Load(const std::filesystem::path& file,
                                                                    const LoadContext& outer, const std::string&) {
  // Errors inside the rig are reported through the context returned with its JSON; `outer` only
  // supplies the assets directory.
  auto [json, ctx] = ReadJsonFile(file, outer.assetsDir);
  auto data = std::make_shared<SkeletonData>();
  data->name = file.stem().string();
  RigReader(json, ctx, *data).Read();
  return data;
}

}  // namespace engine
