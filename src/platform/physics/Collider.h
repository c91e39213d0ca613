// A trigger volume or solid collider of a game object; box, sphere or capsule.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/physics/ColliderShape.h"
#include "platform/core/Component.h"

namespace engine {

// Bridges authored collider fields and the physics system. Enabling registers the component with
// the current PhysicsSystem, and disabling unregisters it. Each concrete type builds a
// ColliderShape in local space from its own fields and lists those fields by name in Describe.
class Collider : public Component {
 public:
  // Not carried by Shape(), so it has to be read separately.
  bool isTrigger = false;
  Vector3 center;

  // Returned by value: a later change to the fields does not reach a shape already taken.
  virtual ColliderShape Shape() const = 0;
  // Its proxy in the physics world while enabled, else 0.
  uint32_t proxy = 0;
  size_t registryIndex = 0;

 protected:
  // With no current PhysicsSystem this does nothing, and the collider stays unregistered.
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::One();
  ColliderShape Shape() const override { return {ColliderShape::Type::Box, center, size}; }
  static void Describe(ClassInfo<BoxCollider>& c) {
    c.Field("isTrigger", &BoxCollider::isTrigger).Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
  }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  // The unit size only fills its place, so that radius lands in the fourth member.
  ColliderShape Shape() const override { return {ColliderShape::Type::Sphere, center, Vector3::One(), radius}; }
  static void Describe(ClassInfo<SphereCollider>& c) {
    c.Field("isTrigger", &SphereCollider::isTrigger).Field("center", &SphereCollider::center);
    c.Field("radius", &SphereCollider::radius);
  }
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  // Includes both caps: at 2 with radius 0.5, the straight part is 2 - 2 * 0.5 = 1 long.
  float height = 2;
  int direction = 1;
  ColliderShape Shape() const override {
    // Filled by position: swapping radius and height would still compile.
    return {ColliderShape::Type::Capsule, center, Vector3::One(), radius, height, direction};
  }
  static void Describe(ClassInfo<CapsuleCollider>& c) {
    c.Field("isTrigger", &CapsuleCollider::isTrigger).Field("center", &CapsuleCollider::center);
    c.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
    c.Field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace engine
