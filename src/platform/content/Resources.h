// Assets loaded at run time by resource name: "<assets>/resources/<name><extension>".
#pragma once
#include <memory>
#include <string>

#include "platform/content/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

// The file extension of a kind of resource; data assets are JSON.
template <class A>
struct ResourceExtension {
  static constexpr const char* value = ".json";
};

class Resources {
 public:
  // The asset, or nullptr (with a warning naming it) when there is none or it cannot be read.
  template <class A>
  static std::shared_ptr<const A> Load(const std::string& name) {
    LoadContext ctx{"resource \"" + name + "\"", World::Get().assetsDir, nullptr};
    try {
      return AssetCache::Get<A>("resources/" + name + ResourceExtension<A>::value, ctx, "");
    } catch (const ContentError& e) {
      Log::Warning(e.what());
      return nullptr;
    }
  }
};

}  // namespace engine
