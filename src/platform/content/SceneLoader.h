// Builds scenes and template copies from content files (JSON), validating every field.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/JsonFile.h"
#include "platform/content/LoadContext.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"

namespace engine {

class Component;

class SceneLoader {
 public:
  // The keys of an object entry, of an entry that places a template, and of an object below a template's root
  // that such an entry changes ("children"), each in canonical order.
  static constexpr std::array<const char*, 9> kObjectKeys = {"name",     "id",    "parent", "tag",       "active",
                                                             "position", "rotation", "scale", "components"};
  static constexpr std::array<const char*, 11> kInstanceKeys = {"template", "name",     "id",    "parent",
                                                                "tag",      "active",   "position", "rotation",
                                                                "scale",    "components", "children"};
  static constexpr std::array<const char*, 6> kChildKeys = {"tag", "active", "position", "rotation", "scale", "components"};

  // Fills `scene` from <assetsDir>/scenes/<name>.json; objects stay dormant until placed.
  static void Build(Scene& scene, const std::filesystem::path& assetsDir);
  // Checks a scene completely (its fields, the assets and templates it refers to) without making anything live.
  static void Check(const std::string& name, const std::filesystem::path& assetsDir);
  // The file of a scene; a name that is not a plain file name (a folder, "..") is an error.
  static std::filesystem::path SceneFile(const std::string& name, const std::filesystem::path& assetsDir);

  // A live copy of the template at a world position and rotation, in the scene of the component that makes it,
  // or under `parent` in the parent's scene. Never throws: nullptr, with the reason in the log.
  static GameObject* Instantiate(const TemplateAsset& tmpl, const Component& maker, Vector3 position,
                                 Quaternion rotation, Transform* parent = nullptr);
  // The same in the loaded scene of that name.
  static GameObject* Instantiate(const TemplateAsset& tmpl, const std::string& sceneName, Vector3 position,
                                 Quaternion rotation, Transform* parent = nullptr);

  // Creates the objects of an object list in `scene`, wires parents and components; returns one object per
  // entry, in order (an entry that copies a template gives that copy's root). Nothing is left behind on error.
  // `ids`, when given, gets what the list's ids name, for the list's plan.
  static std::vector<GameObject*> BuildObjects(Scene& scene, const nlohmann::json& objects, LoadContext& ctx,
                                               const std::string& path, ObjectPlan::Ids* ids = nullptr);

 private:
  class ObjectList;
  static GameObject* Instantiate(const TemplateAsset& tmpl, Scene& scene, Vector3 position, Quaternion rotation,
                                 Transform* parent);
};

}  // namespace engine
