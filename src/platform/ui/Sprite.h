// A picture (PNG) with its pixel size; the backend loads the pixels.
#pragma once
#include <filesystem>

#include "platform/content/Asset.h"

namespace engine {

struct Sprite {
  std::filesystem::path file;
  int width = 0, height = 0;
};

template <>
struct AssetLoader<Sprite> {
  static std::shared_ptr<const Sprite> Load(const std::filesystem::path& file, const LoadContext& ctx,
                                            const std::string& jsonPath);
};

}  // namespace engine
