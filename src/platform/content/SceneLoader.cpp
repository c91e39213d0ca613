/*
 * Builds scenes and template copies from JSON object lists. A list is built from JSON the first
 * time, with full checks, and then kept as an ObjectPlan that later builds replay. Scenes are kept
 * by file and replayed while the text is unchanged; templates carry their plan with them. An entry
 * that places a template makes a nested ObjectList with its own ids, so lists nest as templates
 * do. When a pass throws, the objects made so far are taken out of the scene again before the
 * error goes on.
 */
#include "platform/content/SceneLoader.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/content/AssetFiles.h"
#include "platform/content/ClassRegistry.h"
#include "platform/content/ObjectPlan.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

// Builds one object list in three passes, so any field may refer to any object of the file:
// objects and ids, then hierarchy, transforms, flags and components, then component fields.
class SceneLoader::ObjectList {
 public:
  // Puts a lookup into the caller's context that captures this list, so findObject must not be
  // called through that context once the list is gone.
  ObjectList(Scene& scene, LoadContext& ctx) : scene(scene), ctx(ctx) {
    ctx.findObject = [this](const std::string& id) -> GameObject* {
      if (plannedIds) {
        auto it = plannedIds->index.find(id);
        // An index of -1 is a name shared by several entries and finds nothing, like a null in
        // byId.
        return it == plannedIds->index.end() || it->second < 0 ? nullptr : entries[it->second];
      }
      auto it = byId.find(id);
      return it == byId.end() ? nullptr : it->second;
    };
  }

  std::vector<GameObject*> Build(const Json& objects, const std::string& path) {
    detail::Expect(objects.is_array(), objects, "an array of objects", ctx, path);
    return Undoing([&] {
      for (size_t i = 0; i < objects.size(); ++i) Create(objects[i], detail::Index(path, i));
      // Each Create adds exactly one element to entries, so entries[i] is the object of
      // objects[i].
      for (size_t i = 0; i < objects.size(); ++i) Wire(*entries[i], objects[i], detail::Index(path, i));
      // Field reads come last because they may refer to any object, and by now every object has
      // its id, parent and components.
      for (const Job& job : jobs) job.entry->read(*job.component, *job.json, ctx, job.path);
    });
  }
  // The same passes over a list that built once without a fault: no key, type or name is looked up again.
  std::vector<GameObject*> Replay(const ObjectPlan& plan) {
    return Undoing([&] {
      for (const auto& e : plan.entries) Create(e);
      // Must follow the creation of all entries, whose names it compares, and precede Wire, which
      // looks up parents.
      Resolve(plan);
      for (size_t i = 0; i < plan.entries.size(); ++i) Wire(i, plan.entries[i]);
      for (const Planned& job : planned)
        for (const auto& f : job.part->reads) f.read(*job.component, *f.value, ctx, f.path);
    });
  }
  const std::vector<GameObject*>& All() const { return all; }
  // What the ids of the built list name, for its plan.
  ObjectPlan::Ids Ids() const {
    ObjectPlan::Ids ids;
    auto indexOf = [this](const GameObject* go) {
      return go ? int(std::find(entries.begin(), entries.end(), go) - entries.begin()) : -1;
    };
    for (GameObject* go : entries) {
      ids.names.push_back(go->name);
      const Transform* parent = go->transform.parent();
      ids.parents.push_back(indexOf(parent ? &parent->gameObject() : nullptr));
    }
    for (const auto& [id, go] : byId) ids.index.emplace(id, indexOf(go));
    return ids;
  }

  // The objects of a template in this scene; returns the copy's root.
  GameObject* Copy(const TemplateAsset& tmpl) {
    LoadContext inner{tmpl.plan ? tmpl.shownAs : DisplayName(tmpl.file, tmpl.assetsDir), tmpl.assetsDir, nullptr};
    // The copy has its own list and context, so ids inside the template resolve to this copy's
    // objects, and two copies of one template do not clash.
    ObjectList copy(scene, inner);
    auto made = tmpl.plan ? copy.Replay(*tmpl.plan) : copy.Build(tmpl.objects, "objects");
    // Reached only when the copy succeeded; a failed one has already removed its own objects, so
    // none is undone twice.
    all.insert(all.end(), copy.All().begin(), copy.All().end());
    // The root is the one entry without a parent. Loading a template checks that there is exactly
    // one, and it must be looked for here, before the caller gives the root a parent.
    return *std::find_if(made.begin(), made.end(), [](GameObject* go) { return !go->transform.parent(); });
  }

 private:
  struct Job {
    Component* component;
    const ClassRegistry::Entry* entry;
    const Json* json;
    std::string path;
  };
  struct Planned {
    Component* component;
    const ObjectPlan::Part* part;
  };

  // Runs the passes and returns the list's entries in order. On any exception it takes every
  // object in all out of the scene, from the last added to the first, and rethrows, so the scene
  // keeps nothing of a half-built list.
  template <class F>
  std::vector<GameObject*> Undoing(F&& passes) {
    try {
      passes();
    } catch (...) {
      for (auto it = all.rbegin(); it != all.rend(); ++it) scene.Take(*it).reset();
      throw;
    }
    return entries;
  }

  void Create(const Json& o, const std::string& at) {
    detail::Expect(o.is_object(), o, "an object", ctx, at);
    bool instance = o.contains("template");
    if (instance) ExpectKeys(o, kInstanceKeys, ctx, at);
    else ExpectKeys(o, kObjectKeys, ctx, at);
    std::string name;
    // A name is required for a plain object; a template's copy may leave it out and keep the name
    // of its root.
    if (o.contains("name")) FieldCodec<std::string>::Read(o["name"], name, ctx, at + ".name");
    else if (!instance) ctx.Fail(at + ".name", "missing");
    GameObject* go = instance ? CopyOf(o["template"], at + ".template") : scene.CreateObject(name);
    if (instance && o.contains("name")) go->name = name;
    std::optional<std::string> id;
    if (o.contains("id")) {
      FieldCodec<std::string>::Read(o["id"], id.emplace(), ctx, at + ".id");
      // Must be checked before Name runs, which would overwrite the earlier object under this id.
      if (explicitIds.count(*id)) ctx.Fail(at + ".id", "duplicate object id \"" + *id + "\"");
    }
    // A copy's root is not the list's own here, because Copy has already put it into all with the
    // copy's other objects.
    Add(go, !instance, id);
  }
  // Makes the object only; ids wait for Resolve. The name of a plain object is used unchecked,
  // since the first build failed without one.
  void Create(const ObjectPlan::Entry& e) {
    GameObject* go = e.tmpl ? CopyOf(*e.tmpl, e.tmplPath) : scene.CreateObject(*e.name);
    if (e.tmpl && e.name) go->name = *e.name;
    Keep(go, !e.tmpl);
  }
  // The plan's ids while its entries have the names it was made with; else found again as a first build does.
  void Resolve(const ObjectPlan& plan) {
    // One differing name is enough to drop the planned ids, as it can make a name unique or shared
    // that was not so before.
    bool same = plan.ids.names.size() == entries.size();
    for (size_t i = 0; same && i < entries.size(); ++i) same = entries[i]->name == plan.ids.names[i];
    if (same) {
      plannedIds = &plan.ids;
      return;
    }
    // Fills byId and leaves plannedIds null, which also makes Wire look parents up by reference
    // and check for cycles again.
    for (size_t i = 0; i < entries.size(); ++i) Name(entries[i], plan.entries[i].id);
  }
  void Add(GameObject* go, bool own, const std::optional<std::string>& id) {
    Keep(go, own);
    Name(go, id);
  }
  void Keep(GameObject* go, bool own) {
    if (own) all.push_back(go);
    entries.push_back(go);
  }
  // An explicit id wins over names in either order. With entries "Lamp", "Lamp" and a third with
  // the id "Lamp", the first sets the key, the second turns it to null and the third takes it
  // over. Later objects merely named "Lamp" are then skipped, because explicitIds holds the key.
  void Name(GameObject* go, const std::optional<std::string>& id) {
    if (id) {
      explicitIds.insert(*id);
      byId[*id] = go;
    } else if (!explicitIds.count(go->name)) {
      // A name serves as the id while it is unique; a shared name refers to nothing.
      auto [it, fresh] = byId.emplace(go->name, go);
      if (!fresh) it->second = nullptr;
    }
  }

  GameObject* CopyOf(const Json& ref, const std::string& at) {
    // This pointer holds the template while Copy works through its plan or JSON.
    std::shared_ptr<const TemplateAsset> tmpl;
    FieldCodec<std::shared_ptr<const TemplateAsset>>::Read(ref, tmpl, ctx, at);
    if (!tmpl) ctx.Fail(at, "missing the template's path");
    return Copy(*tmpl);
  }

  void SetParent(GameObject& go, const Json& ref, const std::string& at) {
    GameObject* parent = FieldCodec<Ref<GameObject>>::Find(ref, ctx, at);
    // Catches a loop when its last link is made: with A under B already, giving B the parent A
    // finds that A is below B.
    if (parent == &go || parent->transform.IsChildOf(go.transform)) ctx.Fail(at, "parent cycle");
    go.transform.SetParent(&parent->transform, false);
  }

  void Wire(size_t i, const ObjectPlan::Entry& e) {
    GameObject& go = *entries[i];
    // With the plan's ids the parent is the one the first build found, known to make no cycle.
    if (e.parent && plannedIds) go.transform.SetParent(&entries[plannedIds->parents[i]]->transform, false);
    else if (e.parent) SetParent(go, *e.parent, e.parentPath);
    // An empty child path is the entry's own object; other paths are followed from the copy's root
    // and were found in the first build.
    for (const auto& p : e.patches) Patch(p.child.empty() ? go : go.transform.Find(p.child)->gameObject(), p, e.tmpl != nullptr);
  }
  void Patch(GameObject& go, const ObjectPlan::Patch& p, bool onCopy) {
    if (p.position) go.transform.localPosition = *p.position;
    if (p.rotation) go.transform.localRotation = *p.rotation;
    if (p.scale) go.transform.localScale = *p.scale;
    if (p.tag) go.tag = *p.tag;
    if (p.active) go.SetActive(*p.active);
    for (const auto& part : p.parts) {
      Component* c = onCopy ? part.entry->find(go) : nullptr;
      // Only notes the component; its fields are read after every entry is wired.
      planned.push_back({c ? c : part.entry->add(go), &part});
    }
  }

  void Wire(GameObject& go, const Json& o, const std::string& at) {
    // A null parent leaves the object at the top, as a missing one does.
    if (o.contains("parent") && !o["parent"].is_null()) SetParent(go, o["parent"], at + ".parent");
    bool instance = o.contains("template");
    Patch(go, o, at, instance);
    if (!instance || !o.contains("children")) return;
    // Fields of objects below the copy's root, by their path from it: {"Label": {"components": [...]}}.
    const Json& children = o["children"];
    detail::Expect(children.is_object(), children, "an object of paths below the template's root", ctx, at + ".children");
    for (auto it = children.begin(); it != children.end(); ++it) {
      std::string cat = at + ".children." + it.key();
      Transform* child = go.transform.Find(it.key());
      if (!child) ctx.Fail(cat, "no object \"" + it.key() + "\" below the template's root");
      detail::Expect(it->is_object(), *it, "an object", ctx, cat);
      ExpectKeys(*it, kChildKeys, ctx, cat);
      Patch(child->gameObject(), *it, cat, true);
    }
  }

  // Transform, flags and components of an object; on a template's copy a component entry sets fields of the
  // copy's component of that type, and adds one only when it has none.
  void Patch(GameObject& go, const Json& o, const std::string& at, bool onCopy) {
    // An absent field leaves the object's value alone, so a template's copy keeps what the
    // template set.
    auto field = [&o](const char* key) { return detail::Member(o, key); };
    if (const Json* j = field("position")) FieldCodec<Vector3>::Read(*j, go.transform.localPosition, ctx, at + ".position");
    if (const Json* j = field("rotation")) FieldCodec<Quaternion>::Read(*j, go.transform.localRotation, ctx, at + ".rotation");
    if (const Json* j = field("scale")) FieldCodec<Vector3>::Read(*j, go.transform.localScale, ctx, at + ".scale");
    if (const Json* j = field("tag")) FieldCodec<std::string>::Read(*j, go.tag, ctx, at + ".tag");
    if (const Json* j = field("active")) {
      bool active = true;
      FieldCodec<bool>::Read(*j, active, ctx, at + ".active");
      go.SetActive(active);
    }
    const Json* found = field("components");
    if (!found) return;
    const Json& comps = *found;
    detail::Expect(comps.is_array(), comps, "an array of components", ctx, at + ".components");
    for (size_t k = 0; k < comps.size(); ++k) {
      std::string cat = detail::Index(at + ".components", k);
      // Checked in this order because reading "type" below needs an object that holds it as a
      // string.
      detail::Expect(comps[k].is_object() && comps[k].contains("type") && comps[k]["type"].is_string(), comps[k],
                     "a component with a \"type\"", ctx, cat);
      std::string type = comps[k]["type"].get<std::string>();
      const ClassRegistry::Entry* entry = ClassRegistry::Get().Find(type);
      if (!entry) ctx.Fail(cat + ".type", "unknown component \"" + type + "\"");
      Component* c = onCopy ? entry->find(go) : nullptr;
      // Keeps a pointer into the caller's JSON, which must stay in place until the jobs have run.
      // The component is added now so that fields of other objects can refer to it.
      jobs.push_back({c ? c : entry->add(go), entry, &comps[k], cat});
    }
  }

  Scene& scene;
  LoadContext& ctx;
  std::vector<GameObject*> entries;  // one per entry of the list
  std::vector<GameObject*> all;      // every object made, template copies included, to undo on error
  // A null value marks a name that several objects share.
  std::map<std::string, GameObject*> byId;
  std::set<std::string> explicitIds;
  const ObjectPlan::Ids* plannedIds = nullptr;  // a replay's ids, instead of byId
  std::vector<Job> jobs;
  std::vector<Planned> planned;
};

std::filesystem::path SceneLoader::SceneFile(const std::string& name, const std::filesystem::path& assetsDir) {
  // Refuses an empty name, ".", anything with a slash or backslash, and ".." anywhere, so "a..b"
  // fails too; "level1" gives scenes/level1.json below the assets folder.
  bool plain = !name.empty() && name != "." && name.find("..") == std::string::npos &&
               name.find_first_of("/\\") == std::string::npos;
  if (!plain) throw ContentError("scene \"" + name + "\"", "", "a scene name is a file name in assets/scenes, without folders or \"..\"");
  return assetsDir / "scenes" / (name + ".json");
}

namespace {
// A scene file as it last built without a fault; its text tells whether the file has changed since.
struct BuiltScene {
  std::string text;
  // The plan points into this JSON, so the two are kept together and must not be changed or
  // replaced apart.
  Json json;
  ObjectPlan plan;
};
struct BuiltScenes {
  std::map<std::string, std::unique_ptr<const BuiltScene>> byFile;
};
}  // namespace

// Looks for the file first so that a missing scene gets its own message, then compares its text
// with the last good build. The same text replays the stored plan; new or changed text is parsed,
// checked and built in full, and stored after it succeeds.
void SceneLoader::Build(Scene& scene, const std::filesystem::path& assetsDir) {
  auto file = SceneFile(scene.name(), assetsDir);
  LoadContext ctx{DisplayName(file, assetsDir), assetsDir, nullptr};
  if (!AssetFiles::Exists(file)) throw ContentError(ctx.file, "", "no such scene file");
  std::string text = ReadText(file, ctx);
  auto& built = World::CurrentLocal<BuiltScenes>().byFile[file.string()];
  if (built && built->text == text) {
    ObjectList(scene, ctx).Replay(built->plan);
    return;
  }
  // Parsed straight into its final place on the heap, so the plan's pointers still hold when
  // ownership moves to the map.
  auto fresh = std::make_unique<BuiltScene>();
  fresh->json = ParseJson(text, ctx);
  const Json& json = fresh->json;
  detail::Expect(json.is_object() && json.contains("objects"), json, "an object with \"objects\"", ctx, "");
  ExpectKeys(json, {"objects"}, ctx, "");
  ObjectPlan::Ids ids;
  BuildObjects(scene, json["objects"], ctx, "objects", &ids);
  // Comes after the build because planning repeats the reads without checks.
  fresh->plan = ObjectPlan::Of(json["objects"], "objects");
  fresh->plan.ids = std::move(ids);
  fresh->text = std::move(text);
  // Stored last: if anything above throws, the entry from the last good build stays as it was.
  built = std::move(fresh);
}

// Builds the scene into a scratch scene that goes away on return; a fault reaches the caller as
// the exception Build throws. A success also stores the plan, as any build does.
void SceneLoader::Check(const std::string& name, const std::filesystem::path& assetsDir) {
  Scene scratch(name);
  Build(scratch, assetsDir);
}

// Returns one object per list entry, with the root standing for a template's copy. Pass ids to get
// what a later plan needs; they are collected after the build, when parents are set.
std::vector<GameObject*> SceneLoader::BuildObjects(Scene& scene, const Json& objects, LoadContext& ctx,
                                                   const std::string& path, ObjectPlan::Ids* ids) {
  ObjectList list(scene, ctx);
  auto made = list.Build(objects, path);
  if (ids) *ids = list.Ids();
  return made;
}

GameObject* SceneLoader::Instantiate(const TemplateAsset& tmpl, const Component& maker, Vector3 position,
                                     Quaternion rotation, Transform* parent) {
  return Instantiate(tmpl, maker.gameObject().scene(), position, rotation, parent);
}

// Uses the first loaded scene with this name; when there is none, logs an error and returns
// nullptr.
GameObject* SceneLoader::Instantiate(const TemplateAsset& tmpl, const std::string& sceneName, Vector3 position,
                                     Quaternion rotation, Transform* parent) {
  for (const auto& scene : World::Get().LoadedScenes())
    if (scene->name() == sceneName) return Instantiate(tmpl, *scene, position, rotation, parent);
  Log::Error("no loaded scene \"" + sceneName + "\" for a copy of " + DisplayName(tmpl.file, tmpl.assetsDir));
  return nullptr;
}

GameObject* SceneLoader::Instantiate(const TemplateAsset& tmpl, Scene& scene, Vector3 position, Quaternion rotation,
                                     Transform* parent) {
  // A parent decides the scene, whatever scene was passed, so the copy lives where its parent
  // does.
  Scene& into = parent ? parent->gameObject().scene() : scene;
  GameObject* root = nullptr;
  // A ContentError is logged and turned into nullptr, so callers must allow for that; other
  // exceptions pass through. The copy's objects are already removed by then.
  try {
    LoadContext ctx{DisplayName(tmpl.file, tmpl.assetsDir), tmpl.assetsDir, nullptr};
    root = ObjectList(into, ctx).Copy(tmpl);
  } catch (const ContentError& e) {
    // Checked when loaded, so this is a file changed since; the frame goes on without the copy.
    Log::Error(std::string("a copy of a template failed: ") + e.what());
    return nullptr;
  }
  if (parent) root->transform.SetParent(parent, false);
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  // Placing comes last, when the root has its parent, position and rotation.
  World::Get().Place(*root);
  return root;
}

std::shared_ptr<const TemplateAsset> AssetLoader<TemplateAsset>::Load(const std::filesystem::path& file,
                                                                      const LoadContext& outer, const std::string& at) {
  // A template that places itself, directly or through others, would never finish loading.
  static std::vector<std::filesystem::path> loading;
  // If A places B and B places A, loading holds A and B when A is asked for again, and the load
  // fails here instead of recursing without end.
  if (std::find(loading.begin(), loading.end(), file) != loading.end()) outer.Fail(at, "the template places itself");
  auto [json, ctx] = ReadJsonFile(file, outer.assetsDir);
  detail::Expect(json.is_object() && json.contains("objects") && json["objects"].is_array(), json,
                 "an object with an \"objects\" array", ctx, "");
  ExpectKeys(json, {"objects"}, ctx, "");
  // The list moves into the template before it is built, because the plan will point into it
  // there. The plan stays empty until the checks below have passed.
  auto tmpl = std::make_shared<TemplateAsset>(TemplateAsset{file, outer.assetsDir, std::move(json["objects"]), ctx.file, {}});
  loading.push_back(file);
  try {
    // Checked completely now, on a scratch scene that is never placed, so copies cannot fail later.
    Scene scratch("template");
    ObjectPlan::Ids ids;
    auto made = SceneLoader::BuildObjects(scratch, tmpl->objects, ctx, "objects", &ids);
    auto roots = std::count_if(made.begin(), made.end(), [](GameObject* go) { return !go->transform.parent(); });
    // An empty list gives 0 and two parentless objects give 2; both fail, since Copy relies on
    // finding one root.
    if (roots != 1) ctx.Fail("objects", "a template has exactly one root object (one without a parent), not " + std::to_string(roots));
    tmpl->plan = ObjectPlan::Of(tmpl->objects, "objects");
    tmpl->plan->ids = std::move(ids);
  } catch (...) {
    // Taken off on failure too, or the next try at this file would be reported as placing itself.
    loading.pop_back();
    throw;
  }
  loading.pop_back();
  return tmpl;
}

}  // namespace engine
