// Contact bookkeeping: only proxies that changed since the last step are re-tested, each against the
// candidates the grid returns, and their partner lists are diffed to yield enters and exits.
#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {

constexpr uint32_t kSlotBits = 24;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr int kPushPasses = 4;  // enough to settle a body wedged in a corner of several walls

bool SameBits(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameBits(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

void EraseOne(std::vector<uint32_t>& v, uint32_t value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld(float cellSize) : grid_(cellSize) {}

PhysicsWorld::ProxyId PhysicsWorld::IdOf(uint32_t slot) const {
  return (proxies_[slot].generation << kSlotBits) | slot;
}

const PhysicsWorld::Proxy* PhysicsWorld::Find(ProxyId id) const {
  uint32_t slot = id & kSlotMask;
  if (slot >= proxies_.size()) return nullptr;
  const Proxy& p = proxies_[slot];
  return p.alive && p.generation == id >> kSlotBits ? &p : nullptr;
}

bool PhysicsWorld::IsValid(ProxyId id) const { return Find(id) != nullptr; }

void PhysicsWorld::MarkDirty(uint32_t slot) {
  if (proxies_[slot].dirty) return;
  proxies_[slot].dirty = true;
  dirty_.push_back(slot);
}

PhysicsWorld::ProxyId PhysicsWorld::Add(const ColliderShape& shape, bool isTrigger, bool isStatic, uint64_t userData) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (proxies_.size() > kSlotMask) throw std::length_error("PhysicsWorld: too many colliders");
    slot = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[slot];
  uint32_t generation = p.generation;
  p = Proxy{};
  p.generation = generation;
  p.shape = shape;
  p.world = WorldShape::Place(shape, p.position, p.rotation, p.scale);
  p.userData = userData;
  p.trigger = isTrigger;
  p.isStatic = isStatic;
  p.alive = true;
  MarkDirty(slot);
  return IdOf(slot);
}

void PhysicsWorld::Remove(ProxyId id) {
  Proxy* p = Find(id);
  if (!p) return;
  p->alive = false;
  uint32_t slot = id & kSlotMask;
  MarkDirty(slot);
  removed_.push_back(slot);
}

void PhysicsWorld::SetEnabled(ProxyId id, bool enabled) {
  Proxy* p = Find(id);
  if (!p || p->enabled == enabled) return;
  p->enabled = enabled;
  MarkDirty(id & kSlotMask);
}

void PhysicsWorld::SetPose(ProxyId id, Vector3 position, Quaternion rotation, Vector3 scale) {
  Proxy* p = Find(id);
  // Exact comparison: a slow drift below any tolerance must still move the collider.
  if (!p || (SameBits(p->position, position) && SameBits(p->rotation, rotation) && SameBits(p->scale, scale))) return;
  p->position = position;
  p->rotation = rotation;
  p->scale = scale;
  p->world = WorldShape::Place(p->shape, position, rotation, scale);
  MarkDirty(id & kSlotMask);
}

bool PhysicsWorld::Pairs(const Proxy& p, const Proxy& q) const { return !(p.isStatic && q.isStatic); }

void PhysicsWorld::Report(std::vector<Contact>& list, const Proxy& p, const Proxy& q) const {
  list.push_back({std::min(p.userData, q.userData), std::max(p.userData, q.userData), p.trigger || q.trigger});
}

void PhysicsWorld::UpdateContacts(uint32_t slot, StepResult& out) {
  Proxy& p = proxies_[slot];
  scratchNew_.clear();
  scratchOld_.clear();
  if (p.Active()) {
    grid_.Query(p.world.Bounds().Inflated(kContactOffset), [&](uint32_t other) {
      const Proxy& q = proxies_[other];
      if (other == slot || q.processedStep == step_ || !Pairs(p, q)) return;
      float margin = p.trigger || q.trigger ? 0.0f : kContactOffset;
      if (WorldShape::Overlap(p.world, q.world, margin)) scratchNew_.push_back(other);
    });
  }
  // A pair with a proxy already handled this step was settled from that side; keep it as it stands.
  size_t kept = 0;
  for (uint32_t other : p.partners) {
    if (proxies_[other].processedStep == step_) p.partners[kept++] = other;
    else scratchOld_.push_back(other);
  }
  p.partners.resize(kept);
  std::sort(scratchNew_.begin(), scratchNew_.end());
  std::sort(scratchOld_.begin(), scratchOld_.end());
  size_t i = 0, j = 0;
  while (i < scratchNew_.size() || j < scratchOld_.size()) {
    if (j == scratchOld_.size() || (i < scratchNew_.size() && scratchNew_[i] < scratchOld_[j])) {
      Report(out.enters, p, proxies_[scratchNew_[i]]);
      proxies_[scratchNew_[i++]].partners.push_back(slot);
    } else if (i == scratchNew_.size() || scratchOld_[j] < scratchNew_[i]) {
      Report(out.exits, p, proxies_[scratchOld_[j]]);
      EraseOne(proxies_[scratchOld_[j++]].partners, slot);
    } else {
      ++i, ++j;
    }
  }
  p.partners.insert(p.partners.end(), scratchNew_.begin(), scratchNew_.end());
  p.processedStep = step_;
}

void PhysicsWorld::PushOut(uint32_t slot, StepResult& out) {
  Proxy& p = proxies_[slot];
  if (p.pushStep == step_) return;
  p.pushStep = step_;
  Vector3 total;
  for (int pass = 0; pass < kPushPasses; ++pass) {
    bool moved = false;
    for (uint32_t other : p.partners) {
      const Proxy& wall = proxies_[other];
      if (!wall.isStatic || wall.trigger) continue;
      if (std::optional<Vector3> by = WorldShape::PushOut(p.world, wall.world)) {
        p.world.Translate(*by);
        total += *by;
        moved = true;
      }
    }
    if (!moved) break;
  }
  if (SameBits(total, Vector3::Zero())) return;
  p.position += total;
  grid_.Set(slot, p.world.Bounds());
  // Re-tested next step at the corrected place, which may touch walls this step's candidates missed.
  MarkDirty(slot);
  out.pushed.push_back({IdOf(slot), p.position});
}

PhysicsWorld::StepResult PhysicsWorld::Step() {
  StepResult out;
  if (++step_ == 0) {  // wrapped: stale stamps could read as this step's
    for (Proxy& p : proxies_) p.processedStep = p.pushStep = 0;
    step_ = 1;
  }
  std::vector<uint32_t>& changed = stepping_;
  changed.clear();
  changed.swap(dirty_);  // pushes below mark proxies dirty for the next step
  // Grid first, so every test below sees this step's poses on both sides.
  for (uint32_t slot : changed) {
    Proxy& p = proxies_[slot];
    p.dirty = false;
    if (p.Active()) grid_.Set(slot, p.world.Bounds());
    else grid_.Erase(slot);
  }
  for (uint32_t slot : changed) UpdateContacts(slot, out);
  for (uint32_t slot : changed) {
    const Proxy& p = proxies_[slot];
    if (!p.Active() || p.trigger) continue;
    if (!p.isStatic) {
      PushOut(slot, out);
      continue;
    }
    for (uint32_t other : p.partners)  // a static wall moved onto bodies
      if (!proxies_[other].isStatic && !proxies_[other].trigger) PushOut(other, out);
  }
  for (uint32_t slot : removed_) {
    Proxy& p = proxies_[slot];
    p.partners.clear();
    p.generation = p.generation == (0xffu) ? 1 : p.generation + 1;
    free_.push_back(slot);
  }
  removed_.clear();
  auto byPair = [](const Contact& x, const Contact& y) { return std::tie(x.a, x.b) < std::tie(y.a, y.b); };
  std::sort(out.enters.begin(), out.enters.end(), byPair);
  std::sort(out.exits.begin(), out.exits.end(), byPair);
  return out;
}

std::optional<PhysicsWorld::RayHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 dir, float maxDistance,
                                                          bool includeTriggers) const {
  Vector3 d = dir.Normalized();
  if (d.SqrMagnitude() == 0 || !(maxDistance > 0)) return std::nullopt;
  Vector3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  std::optional<RayHit> best;
  float reach = maxDistance;
  // A plain scan: rays serve taps, a handful per second, and scanning keeps the grid free of ray walks.
  for (uint32_t slot = 0; slot < proxies_.size(); ++slot) {
    const Proxy& p = proxies_[slot];
    if (!p.Active() || (p.trigger && !includeTriggers) || !p.world.Bounds().RayHits(origin, inv, reach)) continue;
    if (auto hit = p.world.Raycast(origin, d, reach)) {
      reach = hit->distance;
      best = RayHit{IdOf(slot), p.userData, origin + d * hit->distance, hit->normal, hit->distance};
    }
  }
  return best;
}

}  // namespace engine
