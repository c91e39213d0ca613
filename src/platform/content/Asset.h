// Loading of asset files referenced from content by path; each kind of asset specialises AssetLoader.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/content/AssetFiles.h"
#include "platform/content/LoadContext.h"
#include "platform/core/World.h"

namespace engine {

// Specialise for each asset type: `static std::shared_ptr<const A> Load(const std::filesystem::path&, const LoadContext&, const std::string& jsonPath)`.
template <class A>
struct AssetLoader;

// One copy of each asset in the running world, shared by every reference to the same file.
class AssetCache {
 public:
  template <class A>
  static std::shared_ptr<const A> Get(const std::string& relative, const LoadContext& ctx, const std::string& jsonPath) {
    // A path as written finds its asset again without being normalised: references repeat in every load and copy.
    auto& written = World::CurrentLocal<Storage>().written[std::type_index(typeid(A))];
    if (auto it = written.find(relative); it != written.end()) return std::static_pointer_cast<const A>(it->second);
    std::filesystem::path inside = Inside(relative, ctx, jsonPath);
    auto key = std::make_pair(std::type_index(typeid(A)), inside.string());
    auto& cache = Entries();
    if (auto it = cache.find(key); it != cache.end()) {
      written.emplace(relative, it->second);
      return std::static_pointer_cast<const A>(it->second);
    }
    std::filesystem::path full = ctx.assetsDir / inside;
    if (!AssetFiles::Exists(full)) ctx.Fail(jsonPath, "asset \"" + relative + "\" does not exist");
    try {
      auto asset = AssetLoader<A>::Load(full, ctx, jsonPath);
      cache[key] = asset;
      written.emplace(relative, asset);
      return asset;
    } catch (const ContentError& e) {
      // A fault inside the asset's own file is reported at the field that refers to it, too, even when that file
      // is the referring one read as another kind; a fault raised at the referring field itself names it already.
      if (jsonPath.empty() || (e.file() == ctx.file && e.path() == jsonPath)) throw;
      ctx.Fail(jsonPath, e.what());
    }
  }
  // The path of an asset inside the assets folder; a path that leaves it or is absolute is an error.
  static std::filesystem::path Inside(const std::string& relative, const LoadContext& ctx, const std::string& jsonPath) {
    std::filesystem::path path(relative);
    if (path.has_root_path()) ctx.Fail(jsonPath, "asset path \"" + relative + "\" is absolute; paths are relative to the assets folder");
    std::filesystem::path inside = path.lexically_normal();
    if (inside.empty() || inside == "." || *inside.begin() == "..")
      ctx.Fail(jsonPath, "asset path \"" + relative + "\" leaves the assets folder");
    return inside;
  }
  static void Clear() {
    Entries().clear();
    World::CurrentLocal<Storage>().written.clear();
  }
  static size_t Count() { return Entries().size(); }

 private:
  using Map = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>;
  struct Storage {
    Map entries;
    std::map<std::type_index, std::map<std::string, std::shared_ptr<const void>, std::less<>>> written;
  };
  static Map& Entries() { return World::CurrentLocal<Storage>().entries; }
};

}  // namespace engine
