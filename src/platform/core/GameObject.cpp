/*
 * Keeps an object's effective active state in step with its own flag, its parents and its
 * placement. SetActive and a parent change both end in RefreshHierarchy, which walks down the
 * subtree and reports changes to the World. Structural changes made here also bump the shared
 * hierarchy version, which tells holders of cached lookups to search again.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(std::string n, Scene& scene) : name(std::move(n)), ownerScene(&scene) { ++hierarchyVersion; }

GameObject::~GameObject() {
  ++hierarchyVersion;
  // Components go before the transform, which outlives them as a member declared earlier.
  while (!components.empty()) components.pop_back();
}

// Under an inactive parent only the flag changes: showing such an object leaves activeHierarchy
// false until the parent is active too.
void GameObject::SetActive(bool value) {
  if (value == active) return;
  active = value;
  if (Trace::Enabled() && placed) Trace::Emit(value ? "show" : "hide", {{"path", Path()}});
  Transform* parent = transform.parent();
  RefreshHierarchy(!parent || parent->gameObject().activeInHierarchy());
}

void GameObject::RefreshHierarchy(bool parentActive) {
  bool now = placed && active && parentActive && !destroying;
  if (now != activeHierarchy) {
    activeHierarchy = now;
    World& world = World::Get();
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components.size(); ++i) world.UpdateLive(*components[i]);
  }
  for (size_t i = 0; i < transform.childCount(); ++i) transform.GetChild(i)->gameObject().RefreshHierarchy(now);
}

void GameObject::OnParentChanged() {
  ++hierarchyVersion;
  Transform* parent = transform.parent();
  if (parent && parent->gameObject().placed) placed = true;
  // A child belongs to its parent's scene, so a parent from another scene makes the object change
  // hands before the refresh below.
  if (parent && &parent->gameObject().scene() != ownerScene) {
    Scene* target = &parent->gameObject().scene();
    target->Adopt(ownerScene->Take(this));
  }
  RefreshHierarchy(!parent || parent->gameObject().activeInHierarchy());
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Both back pointers are set before the World hears of the component, since gameObject() and
  // transform() dereference them unchecked.
  c->owner = this;
  c->ownerTransform = &transform;
  ++hierarchyVersion;
  Component& ref = *c;
  components.push_back(std::move(c));
  World::Get().Attach(ref);
}

void GameObject::RemoveComponent(Component* c) {
  ++hierarchyVersion;
  std::erase_if(components, [c](const auto& p) { return p.get() == c; });
}

std::string GameObject::Path() const {
  std::string path = name;
  for (Transform* t = transform.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

}  // namespace engine
