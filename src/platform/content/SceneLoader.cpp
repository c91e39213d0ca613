#include "platform/content/SceneLoader.h"

#include <map>
#include <set>

#include "platform/content/AssetFiles.h"
#include "platform/content/ClassRegistry.h"
#include "platform/core/World.h"

namespace engine {
namespace {

const char* const kObjectKeys[] = {"id", "name", "parent", "tag", "active", "position", "rotation", "scale", "components"};

std::string Display(const std::filesystem::path& file, const std::filesystem::path& assetsDir) {
  auto rel = file.lexically_relative(assetsDir);
  return (rel.empty() || rel.string().starts_with("..")) ? file.string() : "assets/" + rel.string();
}

void ReadTransform(GameObject& go, const Json& o, const LoadContext& ctx, const std::string& at) {
  if (o.contains("position")) FieldCodec<Vector3>::Read(o["position"], go.transform.localPosition, ctx, at + ".position");
  if (o.contains("rotation")) FieldCodec<Quaternion>::Read(o["rotation"], go.transform.localRotation, ctx, at + ".rotation");
  if (o.contains("scale")) FieldCodec<Vector3>::Read(o["scale"], go.transform.localScale, ctx, at + ".scale");
}

}  // namespace

std::pair<Json, LoadContext> ReadJsonFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir) {
  LoadContext ctx{Display(file, assetsDir), assetsDir, nullptr};
  std::optional<std::string> text = AssetFiles::Read(file);
  if (!text) ctx.Fail("", "cannot read the file");
  try {
    return {Json::parse(*text), ctx};
  } catch (const Json::parse_error& e) {
    ctx.Fail("", std::string("not valid JSON: ") + e.what());
  }
}

std::vector<GameObject*> SceneLoader::BuildObjects(Scene& scene, const Json& objects, LoadContext& ctx,
                                                   const std::string& path) {
  detail::Expect(objects.is_array(), objects, "an array of objects", ctx, path);
  std::vector<GameObject*> made;
  std::map<std::string, GameObject*> byId;
  std::set<std::string> explicitIds;
  ctx.findObject = [&byId](const std::string& id) -> GameObject* {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  };
  try {
    // Pass 1: objects and ids, so any field may refer to any object of the file.
    for (size_t i = 0; i < objects.size(); ++i) {
      const Json& o = objects[i];
      std::string at = path + "[" + std::to_string(i) + "]";
      detail::Expect(o.is_object(), o, "an object", ctx, at);
      for (auto it = o.begin(); it != o.end(); ++it)
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
          ctx.Fail(at + "." + it.key(), "unknown field");
      std::string name;
      if (!o.contains("name")) ctx.Fail(at + ".name", "missing");
      FieldCodec<std::string>::Read(o["name"], name, ctx, at + ".name");
      GameObject* go = scene.CreateObject(name);
      made.push_back(go);
      if (o.contains("id")) {
        std::string id;
        FieldCodec<std::string>::Read(o["id"], id, ctx, at + ".id");
        if (explicitIds.count(id)) ctx.Fail(at + ".id", "duplicate object id \"" + id + "\"");
        explicitIds.insert(id);
        byId[id] = go;
      } else if (!explicitIds.count(name)) {
        // A name serves as the id while it is unique; a shared name refers to nothing.
        auto [it, fresh] = byId.emplace(name, go);
        if (!fresh) it->second = nullptr;
      }
    }
    // Pass 2: hierarchy, transform, flags and components.
    for (size_t i = 0; i < objects.size(); ++i) {
      const Json& o = objects[i];
      std::string at = path + "[" + std::to_string(i) + "]";
      GameObject& go = *made[i];
      if (o.contains("parent") && !o["parent"].is_null()) {
        GameObject* parent = FieldCodec<Ref<GameObject>>::Find(o["parent"], ctx, at + ".parent");
        if (parent == &go || parent->transform.IsChildOf(go.transform)) ctx.Fail(at + ".parent", "parent cycle");
        go.transform.SetParent(&parent->transform, false);
      }
      ReadTransform(go, o, ctx, at);
      if (o.contains("tag")) FieldCodec<std::string>::Read(o["tag"], go.tag, ctx, at + ".tag");
      bool active = true;
      if (o.contains("active")) FieldCodec<bool>::Read(o["active"], active, ctx, at + ".active");
      go.SetActive(active);
      if (!o.contains("components")) continue;
      const Json& comps = o["components"];
      detail::Expect(comps.is_array(), comps, "an array of components", ctx, at + ".components");
      for (size_t k = 0; k < comps.size(); ++k) {
        std::string cat = at + ".components[" + std::to_string(k) + "]";
        detail::Expect(comps[k].is_object() && comps[k].contains("type") && comps[k]["type"].is_string(), comps[k],
                       "a component with a \"type\"", ctx, cat);
        std::string type = comps[k]["type"].get<std::string>();
        const ClassRegistry::Entry* entry = ClassRegistry::Get().Find(type);
        if (!entry) ctx.Fail(cat + ".type", "unknown component \"" + type + "\"");
        entry->add(go);
      }
    }
    // Pass 3: component fields, now that every component exists.
    for (size_t i = 0; i < objects.size(); ++i) {
      const Json& o = objects[i];
      if (!o.contains("components")) continue;
      std::string at = path + "[" + std::to_string(i) + "]";
      const Json& comps = o["components"];
      for (size_t k = 0; k < comps.size(); ++k) {
        const auto* entry = ClassRegistry::Get().Find(comps[k]["type"].get<std::string>());
        entry->read(*made[i]->ComponentAt(k), comps[k], ctx, at + ".components[" + std::to_string(k) + "]");
      }
    }
  } catch (...) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) scene.Take(*it).reset();
    throw;
  }
  return made;
}

void SceneLoader::Build(Scene& scene, const std::filesystem::path& assetsDir) {
  auto file = assetsDir / "scenes" / (scene.name() + ".json");
  if (!AssetFiles::Exists(file)) throw ContentError(Display(file, assetsDir), "", "no such scene file");
  auto [json, ctx] = ReadJsonFile(file, assetsDir);
  detail::Expect(json.is_object() && json.contains("objects"), json, "an object with \"objects\"", ctx, "");
  BuildObjects(scene, json["objects"], ctx, "objects");
}

GameObject* SceneLoader::Instantiate(const TemplateAsset& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
  World& world = World::Get();
  Scene& scene = parent ? parent->gameObject().scene()
                        : (world.LoadedScenes().empty() ? world.PersistentScene() : *world.LoadedScenes().back());
  LoadContext ctx{Display(tmpl.file, tmpl.assetsDir), tmpl.assetsDir, nullptr};
  auto made = BuildObjects(scene, tmpl.objects, ctx, "objects");
  if (made.empty()) throw ContentError(ctx.file, "objects", "a template needs at least one object");
  GameObject* root = made[0];
  for (GameObject* go : made)
    if (!go->transform.parent()) {
      root = go;
      break;
    }
  if (parent) root->transform.SetParent(parent, false);
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  world.Place(*root);
  return root;
}

std::shared_ptr<const TemplateAsset> AssetLoader<TemplateAsset>::Load(const std::filesystem::path& file,
                                                                      const LoadContext& outer, const std::string&) {
  auto [json, ctx] = ReadJsonFile(file, outer.assetsDir);
  detail::Expect(json.is_object() && json.contains("objects") && json["objects"].is_array(), json,
                 "an object with an \"objects\" array", ctx, "");
  return std::make_shared<TemplateAsset>(TemplateAsset{file, outer.assetsDir, json["objects"]});
}

}  // namespace engine

