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
    auto key = std::make_pair(std::type_index(typeid(A)), (ctx.assetsDir / relative).lexically_normal().string());
    auto& cache = Entries();
    if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<const A>(it->second);
    std::filesystem::path full = ctx.assetsDir / relative;
    if (relative.find("..") != std::string::npos) ctx.Fail(jsonPath, "asset path \"" + relative + "\" leaves the assets folder");
    if (!AssetFiles::Exists(full)) ctx.Fail(jsonPath, "asset \"" + relative + "\" does not exist");
    auto asset = AssetLoader<A>::Load(full, ctx, jsonPath);
    cache[key] = asset;
    return asset;
  }
  static void Clear() { Entries().clear(); }

 private:
  using Map = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>;
  struct Storage {
    Map entries;
  };
  static Map& Entries() { return World::CurrentLocal<Storage>().entries; }
};

}  // namespace engine
