// A named, tagged object of a scene: a transform and a list of components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(std::string name, Scene& scene);
  ~GameObject() override;

  std::string name;

 private:
  // Here, so that with the name they fill the object's first line and the transform's hot part is the second.
  Scene* ownerScene;
  bool active = true;
  bool activeHierarchy = false;  // becomes true when the object is added to its scene
  bool destroying = false;
  bool placed = false;  // false while a loader wires it up

 public:
  Transform transform{*this};
  std::string tag = "Untagged";

  Scene& scene() const { return *ownerScene; }
  bool activeSelf() const { return active; }
  bool activeInHierarchy() const { return activeHierarchy; }
  // Shows or hides the object; components below it are enabled or disabled with it.
  void SetActive(bool value);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < transform.childCount(); ++i)
      if (T* t = transform.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  Component* ComponentAt(size_t i) const { return i < components.size() ? components[i].get() : nullptr; }

  // Names from the scene root joined by '/', e.g. "Canvas/PlayButton".
  std::string Path() const;
  bool IsBeingDestroyed() const { return destroying; }
  // Moves on whenever any object is made or destroyed, gains or loses a component, or changes parent or scene:
  // code that looks objects up every frame may keep what it found while this stays the same.
  static uint64_t HierarchyVersion() { return hierarchyVersion; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshHierarchy(bool parentActive);
  void RemoveComponent(Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeHierarchy) return;
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (size_t i = 0; i < transform.childCount(); ++i)
      transform.GetChild(i)->gameObject().CollectInChildren(out, includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components;
  size_t sceneIndex = 0;
  static inline uint64_t hierarchyVersion = 0;
};

}  // namespace engine
