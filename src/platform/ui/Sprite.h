// A picture (PNG) with its pixel size; the backend loads the pixels.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/content/Asset.h"

namespace engine {

struct Sprite {
  std::filesystem::path file;
  int width = 0, height = 0;
};

// The sprite of a PNG file from its first bytes (at least 24); nothing when they are not a PNG's.
std::optional<Sprite> PngSprite(const std::filesystem::path& file, std::string_view head);

template <>
struct AssetLoader<Sprite> {
  static std::shared_ptr<const Sprite> Load(const std::filesystem::path& file, const LoadContext& ctx,
                                            const std::string& jsonPath);
};

}  // namespace engine
