// The small fixture story under tests/fixtures/story: records, dialogues, cast templates, clips.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/LoadContext.h"

namespace story {

inline std::filesystem::path Dir() { return std::filesystem::path(ZARN_SOURCE_DIR) / "tests" / "fixtures" / "story"; }

// An asset of `assetsDir` by its relative path, loaded (and cached) the way content references load it.
template <class A>
std::shared_ptr<const A> Load(const std::string& relative, const std::filesystem::path& assetsDir = Dir()) {
  engine::LoadContext ctx{"test", assetsDir, nullptr};
  return engine::AssetCache::Get<A>(relative, ctx, "ref");
}

inline void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace story
