// Builds scenes and template copies from content files (JSON), validating every field.
#pragma once
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/LoadContext.h"
#include "platform/math/Quaternion.h"
#include "platform/core/Scene.h"
#include "platform/content/TemplateAsset.h"

namespace engine {

class SceneLoader {
 public:
  // Fills `scene` from <assetsDir>/scenes/<name>.json; objects stay dormant until placed.
  static void Build(Scene& scene, const std::filesystem::path& assetsDir);
  // A live copy of the template at a world position and rotation, optionally under a parent.
  static GameObject* Instantiate(const TemplateAsset& tmpl, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  // Creates the objects of an object list in `scene`, wires parents and components; returns them in order.
  static std::vector<GameObject*> BuildObjects(Scene& scene, const nlohmann::json& objects, LoadContext& ctx,
                                               const std::string& path);
};

// Reads and parses a content file, failing with its name.
std::pair<nlohmann::json, LoadContext> ReadJsonFile(const std::filesystem::path& file,
                                                    const std::filesystem::path& assetsDir);

}  // namespace engine
