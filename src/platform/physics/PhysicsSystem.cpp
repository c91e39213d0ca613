#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {
namespace {

PhysicsSystem* current = nullptr;

uint64_t Pack(const Collider& c) { return (uint64_t(c.SlotIndex()) << 32) | c.SlotGeneration(); }
Collider* Unpack(uint64_t v) { return static_cast<Collider*>(Object::Resolve(uint32_t(v >> 32), uint32_t(v))); }

void Notify(Collider& self, Collider& other, bool trigger, bool enter) {
  GameObject& go = self.gameObject();
  for (size_t i = 0; i < go.Components().size(); ++i) {
    Component* c = go.ComponentAt(i);
    if (!c || !c->isActiveAndEnabled()) continue;
    if (trigger)
      enter ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
    else
      enter ? c->OnCollisionEnter(other) : c->OnCollisionExit(other);
  }
}

// Transforms and bodies lie scattered over the heap, out of reach of the hardware prefetcher; asking for them a
// few colliders ahead overlaps their misses.
constexpr size_t kPrefetchAhead = 8;

void PrefetchObject(const void* p) {
  __builtin_prefetch(p);
  __builtin_prefetch(static_cast<const char*>(p) + 64);
}

// A body told where to go goes there; otherwise a free body moves by its velocity.
void Move(Rigidbody& body, Transform& t, float dt) {
  if (body.HasTarget()) t.SetPosition(body.TakeTarget());
  else if (!body.isKinematic && body.velocity.SqrMagnitude() > 0) t.SetPosition(t.position() + body.velocity * dt);
}

}  // namespace

void PhysicsSystem::Prefetch(const Entry& e) const {
  PrefetchObject(e.transform);
  if (e.body) PrefetchObject(e.body);
}

PhysicsSystem::PhysicsSystem() { current = this; }
PhysicsSystem::~PhysicsSystem() {
  if (current == this) current = nullptr;
}
PhysicsSystem* PhysicsSystem::Current() { return current; }

void PhysicsSystem::BodyChanged(GameObject& go) {
  for (Collider* c : go.GetComponents<Collider>())
    if (c->proxy) {
      Unregister(*c);
      Register(*c);
    }
}

void PhysicsSystem::Attach(World& world, PointerRouter& pointer) {
  world.JoinFrame(World::Phase::FixedStep, this, [this] { Step(); });
  pointer.raycast = [this](Vector3 o, Vector3 d) { return Raycast(o, d); };
}

void PhysicsSystem::Register(Collider& c) {
  // A collider without a body on its object is static: it never pairs with another static one.
  auto* body = c.gameObject().GetComponent<Rigidbody>();
  if (body && !body->isActiveAndEnabled()) body = nullptr;
  bool isStatic = !body;
  c.proxy = kernel.Add(c.Shape(), c.isTrigger, isStatic, Pack(c));
  Transform& t = c.transform();
  Transform::Pose pose = t.pose();
  kernel.SetPose(c.proxy, pose.position, pose.rotation, pose.scale);
  c.registryIndex = colliders.size();
  colliders.push_back({body, &t, c.proxy, t.poseVersion()});
}

void PhysicsSystem::Unregister(Collider& c) {
  if (!c.proxy) return;
  kernel.Remove(c.proxy);
  c.proxy = 0;
  size_t i = c.registryIndex;
  colliders[i] = colliders.back();
  colliders.pop_back();
  if (i < colliders.size()) Unpack(kernel.UserData(colliders[i].proxy))->registryIndex = i;
}

void PhysicsSystem::Step() {
  float dt = Time::fixedDeltaTime();
  // Nothing below registers or unregisters a collider, so the list stays where it is.
  Entry* entries = colliders.data();
  size_t count = colliders.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) Prefetch(entries[i + kPrefetchAhead]);
    Entry& e = entries[i];
    Transform& t = *e.transform;
    if (e.body && e.body->isActiveAndEnabled()) Move(*e.body, t, dt);
    // Most colliders of a scene never move: their kept pose is not even read.
    uint32_t version = t.poseVersion();
    if (version == e.poseVersion) continue;
    e.poseVersion = version;
    if (!t.parent()) {
      kernel.SetPose(e.proxy, t.localPosition, t.localRotation, t.localScale);
      continue;
    }
    Transform::Pose pose = t.pose();
    kernel.SetPose(e.proxy, pose.position, pose.rotation, pose.scale);
  }
  auto result = kernel.Step();
  for (auto& [proxy, position] : result.pushed) {
    Collider* c = Unpack(kernel.UserData(proxy));
    if (!c || c->proxy != proxy) continue;
    Entry& e = colliders[c->registryIndex];
    if (e.body && !e.body->isKinematic) e.transform->SetPosition(position);
    // A push the transform does not take is undone by the next step, as the transform's pose is given again.
    else --e.poseVersion;
  }
  for (auto& e : result.exits) Dispatch(e, false);
  for (auto& e : result.enters) Dispatch(e, true);
}

void PhysicsSystem::Dispatch(const CollisionKernel::Contact& contact, bool enter) {
  // A side destroyed since has nothing to report to; the survivor hears nothing, as it cannot be named.
  Ref<Collider> a(Unpack(contact.a)), b(Unpack(contact.b));
  if (!a || !b) return;
  Notify(*a, *b, contact.trigger, enter);
  if (a && b) Notify(*b, *a, contact.trigger, enter);
}

GameObject* PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
  auto hit = kernel.Raycast(origin, direction, maxDistance, true);
  if (!hit) return nullptr;
  Collider* c = Unpack(hit->userData);
  return c ? &c->gameObject() : nullptr;
}

}  // namespace engine
