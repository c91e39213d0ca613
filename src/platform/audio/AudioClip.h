// A sound file (WAV, or Ogg Vorbis for music and voices) and its length; the backend decodes it, the core needs only the length.
#pragma once
#include <filesystem>
#include <string>

#include "platform/content/Asset.h"

namespace engine {

struct AudioClip {
  std::string name;  // file name without folder, as the trace shows it
  std::filesystem::path file;
  float length = 0;  // seconds
};

template <>
struct AssetLoader<AudioClip> {
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, const LoadContext& ctx,
                                               const std::string& jsonPath);
};

}  // namespace engine
