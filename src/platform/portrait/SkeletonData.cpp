#include "platform/portrait/SkeletonData.h"

#include "platform/content/ClassInfo.h"

namespace engine {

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

const RegionAttachment* SkeletonData::FindAttachment(int slot, const std::string& attachment) const {
  if (slot < 0 || size_t(slot) >= skin.size()) return nullptr;
  auto it = skin[slot].find(attachment);
  return it == skin[slot].end() ? nullptr : &it->second;
}

std::shared_ptr<const SkeletonData> AssetLoader<SkeletonData>::Load(const std::filesystem::path& file,
                                                                    const LoadContext& outer, const std::string&) {
  auto [json, ctx] = ReadJsonFile(file, outer.assetsDir);
  auto data = std::make_shared<SkeletonData>();
  data->name = file.stem().string();
  return data;
}

}  // namespace engine
