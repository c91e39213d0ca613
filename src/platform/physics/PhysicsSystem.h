// Joins collider components to the physics kernel: poses in, contact events and push-outs out, taps by ray.
#pragma once
#include <vector>

#include "platform/physics/CollisionKernel.h"

namespace engine {

class Collider;
class GameObject;
class PointerRouter;
class Rigidbody;
class Transform;
class World;

class PhysicsSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem();
  static PhysicsSystem* Current();

  // Runs a physics step after each FixedUpdate, and answers the pointer's taps.
  void Attach(World& world, PointerRouter& pointer);
  void Register(Collider& c);
  void Unregister(Collider& c);
  // Re-registers the object's colliders after its body came or went.
  void BodyChanged(GameObject& go);
  // Object whose collider (triggers included) a ray hits first.
  GameObject* Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1000) const;
  void Step();
  size_t ColliderCount() const { return colliders.size(); }

  CollisionKernel kernel;

 private:
  void Dispatch(const CollisionKernel::Contact& c, bool enter);
  // The collider itself is found through its proxy: the step reads these for every collider and never it.
  struct Entry {
    Rigidbody* body;  // on the collider's object, or nullptr; refreshed when bodies come and go
    Transform* transform;
    CollisionKernel::ProxyId proxy;
    uint32_t poseVersion;  // of the transform, as last given to the kernel
  };
  void Prefetch(const Entry& e) const;
  std::vector<Entry> colliders;
};

}  // namespace engine
