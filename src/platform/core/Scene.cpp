/*
 * Owns a scene's objects in one flat list, roots and descendants alike; Adopt puts them in and
 * Take hands them out. An object's sceneIndex must match its place in the list, which lets Take
 * work without a search.
 */
#include "platform/core/Scene.h"

namespace engine {

Scene::~Scene() {
  // Children first, so no transform outlives the parent it points to.
  while (!objects.empty()) objects.pop_back();
}

GameObject* Scene::CreateObject(std::string name) {
  auto go = std::make_unique<GameObject>(std::move(name), *this);
  GameObject* raw = go.get();
  Adopt(std::move(go));
  return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects)
    if (!o->transform.parent()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& o : objects) {
    if (o->transform.parent() || o->name != head) continue;
    if (slash == std::string_view::npos) return o.get();
    // A root whose subtree lacks the rest of the path does not end the search, as a later root may
    // share its name.
    if (Transform* t = o->transform.Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* go) {
  size_t i = go->sceneIndex;
  std::unique_ptr<GameObject> owned = std::move(objects[i]);
  // Fills the gap with the last object: taking index 1 of 4 moves index 3 to 1. Skipped for the
  // last itself, whose pointer is already null here.
  if (i + 1 != objects.size()) {
    objects[i] = std::move(objects.back());
    objects[i]->sceneIndex = i;
  }
  objects.pop_back();
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
  go->sceneIndex = objects.size();
  go->ownerScene = this;
  objects.push_back(std::move(go));
}

}  // namespace engine
