// A behaviour attached to a game object; the engine calls its lifecycle hooks.
#pragma once
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  // Kept beside the owner: components reach their transform every frame, and this header cannot see the
  // object's layout.
  Transform& transform() const { return *ownerTransform; }

  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return live; }

  // Runs the sequence's first step now; later steps run after each frame's Update until it
  // ends, its host is destroyed, or its object is switched off.
  void StartCoroutine(Sequence sequence);
  void StopAllCoroutines();
  // Calls `action` after `delay` seconds of scaled game time.
  void Invoke(std::function<void()> action, float delay);

 protected:
  friend class World;
  friend class GameObject;

  // Hooks. A hook that is not overridden costs nothing after its first call.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { ticks &= ~kUpdate; }
  virtual void LateUpdate() { ticks &= ~kLateUpdate; }
  virtual void FixedUpdate() { ticks &= ~kFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Physics and pointer hooks, called by the engine with the other collider.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(Collider& other) {}
  virtual void OnCollisionExit(Collider& other) {}
  virtual void OnTap() {}

 private:
  static constexpr uint8_t kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
  GameObject* owner = nullptr;
  Transform* ownerTransform = nullptr;
  bool isEnabled = true;
  bool awoken = false;
  bool started = false;
  bool live = false;  // enabled and in an active hierarchy, as last reported
  bool destroyed = false;
  uint8_t ticks = kUpdate | kLateUpdate | kFixedUpdate;
  uint64_t creationOrder = 0;
};

}  // namespace engine
