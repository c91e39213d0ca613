// An object description in its own file, copied into a scene at run time or placed in a scene file.
// It is checked completely when it is loaded, so a copy of a loaded template cannot fail on its content.
#pragma once
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/ObjectPlan.h"

namespace engine {

struct TemplateAsset {
  std::filesystem::path file;
  std::filesystem::path assetsDir;
  nlohmann::json objects;  // the same object list a scene file holds, with exactly one root: the copy's root
  std::string shownAs;     // the file as errors name it
  // What a copy replays, made once the objects are checked; a template made otherwise is built from its JSON.
  std::optional<ObjectPlan> plan;
};

template <>
struct AssetLoader<TemplateAsset> {
  static std::shared_ptr<const TemplateAsset> Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                   const std::string& jsonPath);
};

}  // namespace engine
