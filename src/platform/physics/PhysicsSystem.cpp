#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/core/Prefetch.h"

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

// The colliders of contacts, their objects and components lie scattered over the heap, each found through the
// one before. While one contact is reported, the next ones are warmed a link of that chain each, the farthest
// first, so their misses overlap the hooks. Only addresses are kept: a hook may destroy objects, so each contact
// is looked up again when its turn comes.
constexpr size_t kWarmStages = 4;

void Warm(const Collider* c, size_t stage) {
  if (!c) return;
  if (stage == kWarmStages) return Prefetch(c);
  const auto& components = c->gameObject().Components();
  if (stage == 3) Prefetch(&components);
  else if (stage == 2) Prefetch(components.data());
  else
    for (const auto& component : components) Prefetch(component.get());
}

// Transforms and bodies lie apart, at strides the hardware prefetcher does not follow; asking for them a
// few colliders ahead overlaps their misses.
constexpr size_t kPrefetchAhead = 16;

void PrefetchObject(const void* p) {
  Prefetch(p);
  Prefetch(static_cast<const char*>(p) + 64);
}

// Most bodies stand still: a velocity of all-zero bits is told apart before any arithmetic.
bool Moving(const Vector3& velocity) {
  uint64_t xy;
  std::memcpy(&xy, &velocity.x, sizeof xy);
  return (xy || std::bit_cast<uint32_t>(velocity.z)) && velocity.SqrMagnitude() > 0;
}

// A root's pose is its local values, handed over where they are; below a parent the world pose is worked out.
// Inlined into the step's walk, where a call per collider would cost more than the move itself.
[[gnu::always_inline]] inline void GivePose(CollisionKernel& kernel, CollisionKernel::ProxyId proxy,
                                            const Transform& t) {
  if (!t.parent()) return kernel.SetPose(proxy, t.localPosition, t.localRotation, t.localScale);
  Transform::Pose pose = t.pose();
  kernel.SetPose(proxy, pose.position, pose.rotation, pose.scale);
}

// A body told where to go goes there; otherwise a free body moves by its velocity.
void Move(Rigidbody& body, Transform& t, float dt) {
  if (body.HasTarget()) t.SetPosition(body.TakeTarget());
  else if (!body.isKinematic && Moving(body.velocity)) t.SetPosition(t.position() + body.velocity * dt);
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
  GivePose(kernel, c.proxy, t);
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
  // Nothing below registers or unregisters a collider, so the list stays where it is. Walked from its end: the
  // objects updated last in the frame, most often in registration order, are the ones still in cache.
  Entry* entries = colliders.data();
  for (size_t i = colliders.size(); i-- > 0;) {
    if (i >= kPrefetchAhead) Prefetch(entries[i - kPrefetchAhead]);
    Entry& e = entries[i];
    Transform& t = *e.transform;
    if (e.body && e.body->isActiveAndEnabled()) Move(*e.body, t, dt);
    // Most colliders of a scene never move: their kept pose is not even read.
    uint32_t version = t.poseVersion();
    if (version == e.poseVersion) continue;
    e.poseVersion = version;
    GivePose(kernel, e.proxy, t);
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
  DispatchAll(result.exits, false);
  DispatchAll(result.enters, true);
}

void PhysicsSystem::DispatchAll(const std::vector<CollisionKernel::Contact>& list, bool enter) {
  for (size_t i = 0; i < list.size(); ++i) {
    for (size_t stage = 1; stage <= kWarmStages && i + stage < list.size(); ++stage) {
      Warm(Unpack(list[i + stage].a), stage);
      Warm(Unpack(list[i + stage].b), stage);
    }
    Dispatch(list[i], enter);
  }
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
