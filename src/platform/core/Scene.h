// A loaded scene: a name and the objects it owns.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : sceneName(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return sceneName; }

  // A new root object, dormant until the world places it (so a loader can wire it first).
  GameObject* CreateObject(std::string name);
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
  // Object by path of names from the root, e.g. "Canvas/PlayButton".
  GameObject* Find(std::string_view path) const;

 private:
  friend class World;
  friend class GameObject;
  friend class SceneLoader;
  std::unique_ptr<GameObject> Take(GameObject* go);
  void Adopt(std::unique_ptr<GameObject> go);

  std::string sceneName;
  std::vector<std::unique_ptr<GameObject>> objects;
};

}  // namespace engine
