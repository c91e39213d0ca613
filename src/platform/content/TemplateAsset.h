// An object description in its own file, copied into a scene at run time.
#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"

namespace engine {

struct TemplateAsset {
  std::filesystem::path file;
  std::filesystem::path assetsDir;
  nlohmann::json objects;  // the same object list a scene file holds; the first root is the copy's root
};

template <>
struct AssetLoader<TemplateAsset> {
  static std::shared_ptr<const TemplateAsset> Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                   const std::string& jsonPath);
};

}  // namespace engine
