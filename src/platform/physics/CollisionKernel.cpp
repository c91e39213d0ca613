// Contact bookkeeping. The grid holds fat boxes, and each proxy keeps links to the proxies whose fat boxes
// overlap its own; only a proxy that leaves its fat box is re-binned and queried. Each step, the proxies that
// changed test their links with the exact shapes, so contacts stay exact while the broad phase mostly idles.
#include "platform/physics/CollisionKernel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {

constexpr uint32_t kSlotBits = 24;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr int kPushPasses = 4;  // enough to settle a body wedged in a corner of several walls
// Room to move before a proxy is re-binned: a walk of a few steps. Larger means fewer grid updates but more
// links to test exactly each step.
constexpr float kFatMargin = 0.5f;
// A moving proxy's fat box also reaches ahead by this many steps of its last move, up to kMaxStretch, so a
// steady walk is re-binned less often without widening the box sideways.
constexpr float kLookAhead = 30.0f;
constexpr float kMaxStretch = 2.0f;

bool SameBits(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameBits(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

bool Holds(const Aabb& outer, const Aabb& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

constexpr size_t kPrefetchAhead = 4;
constexpr size_t kPoseBytes = 256;  // the lines of a proxy that posing and its own contact tests read

// Extends [lo, hi] ahead along one axis of motion. NaN drift (from a non-finite pose) stretches nothing.
void Stretch(float& lo, float& hi, float drift) {
  float by = std::clamp(drift * kLookAhead, -kMaxStretch, kMaxStretch);
  if (by > 0) hi += by;
  else if (by < 0) lo += by;
}

}  // namespace

CollisionKernel::CollisionKernel(float cellSize) : grid_(cellSize) {}

CollisionKernel::ProxyId CollisionKernel::IdOf(uint32_t slot) const {
  return (proxies_[slot].generation << kSlotBits) | slot;
}

const CollisionKernel::Proxy* CollisionKernel::Find(ProxyId id) const {
  uint32_t slot = id & kSlotMask;
  if (slot >= proxies_.size()) return nullptr;
  const Proxy& p = proxies_[slot];
  return p.alive && p.generation == id >> kSlotBits ? &p : nullptr;
}

bool CollisionKernel::IsValid(ProxyId id) const { return Find(id) != nullptr; }

uint64_t CollisionKernel::UserData(ProxyId id) const {
  const Proxy* p = Find(id);
  return p ? p->userData : 0;
}

void CollisionKernel::MarkDirty(uint32_t slot) {
  if (proxies_[slot].dirty) return;
  proxies_[slot].dirty = true;
  dirty_.push_back(slot);
}

void CollisionKernel::MarkRebin(uint32_t slot) {
  MarkDirty(slot);
  if (proxies_[slot].rebin) return;
  proxies_[slot].rebin = true;
  rebin_.push_back(slot);
}

// The shape moved: it is re-tested next step, and re-binned only once it leaves its fat box.
void CollisionKernel::Moved(uint32_t slot) {
  Proxy& p = proxies_[slot];
  Aabb was = p.bounds;
  p.bounds = p.world.Bounds();
  p.drift = p.bounds.min - was.min;
  if (p.binned && !Holds(p.fat, p.bounds.Inflated(kContactOffset))) MarkRebin(slot);
  else MarkDirty(slot);
}

CollisionKernel::ProxyId CollisionKernel::Add(const ColliderShape& shape, bool isTrigger, bool isStatic, uint64_t userData) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (proxies_.size() > kSlotMask) throw std::length_error("CollisionKernel: too many colliders");
    slot = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[slot];
  uint32_t generation = p.generation;
  std::vector<Link> links = std::move(p.links);  // empty since the slot was freed; keeps its capacity
  p = Proxy{};
  p.links = std::move(links);
  p.generation = generation;
  p.shape = shape;
  p.world = PlacedShape::Place(shape, p.position, p.rotation, p.scale);
  p.bounds = p.world.Bounds();
  p.userData = userData;
  p.trigger = isTrigger;
  p.isStatic = isStatic;
  p.alive = true;
  MarkRebin(slot);
  return IdOf(slot);
}

void CollisionKernel::Remove(ProxyId id) {
  Proxy* p = Find(id);
  if (!p) return;
  p->alive = false;
  uint32_t slot = id & kSlotMask;
  MarkRebin(slot);
  removed_.push_back(slot);
}

void CollisionKernel::SetEnabled(ProxyId id, bool enabled) {
  Proxy* p = Find(id);
  if (!p || p->enabled == enabled) return;
  p->enabled = enabled;
  MarkRebin(id & kSlotMask);
}

void CollisionKernel::Prefetch(ProxyId id) const {
  uint32_t slot = id & kSlotMask;
  if (slot < proxies_.size()) PrefetchProxy(slot);
}

void CollisionKernel::PrefetchProxy(uint32_t slot) const {
  const char* p = reinterpret_cast<const char*>(&proxies_[slot]);
  for (size_t at = 0; at < kPoseBytes; at += 64) __builtin_prefetch(p + at);
}

void CollisionKernel::SetPose(ProxyId id, Vector3 position, Quaternion rotation, Vector3 scale) {
  Proxy* p = Find(id);
  if (!p) return;
  // Exact comparison: a slow drift below any tolerance must still move the collider.
  bool turned = !SameBits(p->rotation, rotation) || !SameBits(p->scale, scale);
  if (!turned && SameBits(p->position, position)) return;
  if (turned) {
    p->world = PlacedShape::Place(p->shape, position, rotation, scale);
    p->rotation = rotation;
    p->scale = scale;
  } else {
    p->world.MoveTo(position);
  }
  p->position = position;
  Moved(id & kSlotMask);
}

bool CollisionKernel::Pairs(const Proxy& p, const Proxy& q) const { return !(p.isStatic && q.isStatic); }

bool CollisionKernel::Touching(const Proxy& p, const Proxy& q) const {
  float margin = p.trigger || q.trigger ? 0.0f : kContactOffset;
  return p.bounds.Inflated(kContactOffset).Overlaps(q.bounds) && PlacedShape::Overlap(p.world, q.world, margin);
}

void CollisionKernel::Report(std::vector<Contact>& list, const Proxy& p, const Proxy& q) const {
  list.push_back({std::min(p.userData, q.userData), std::max(p.userData, q.userData), p.trigger || q.trigger});
}

void CollisionKernel::AddLink(uint32_t p, uint32_t q) {
  std::vector<Link>& mine = proxies_[p].links;
  std::vector<Link>& theirs = proxies_[q].links;
  mine.push_back({q, static_cast<uint32_t>(theirs.size()), false});
  theirs.push_back({p, static_cast<uint32_t>(mine.size() - 1), false});
}

// Drops link i of `slot` and its mirror, moving each list's last link into the hole.
void CollisionKernel::DropLink(uint32_t slot, size_t i, StepResult& out) {
  auto removeAt = [this](uint32_t owner, uint32_t at) {
    std::vector<Link>& links = proxies_[owner].links;
    links[at] = links.back();
    links.pop_back();
    if (at < links.size()) proxies_[links[at].other].links[links[at].back].back = at;
  };
  Link link = proxies_[slot].links[i];
  if (link.touching) Report(out.exits, proxies_[slot], proxies_[link.other]);
  removeAt(link.other, link.back);
  removeAt(slot, static_cast<uint32_t>(i));
}

void CollisionKernel::DropLinks(uint32_t slot, StepResult& out) {
  while (!proxies_[slot].links.empty()) DropLink(slot, proxies_[slot].links.size() - 1, out);
}

// Keeps the proxy's fat box around its shape, re-binning it when it has moved out; leaves the grid when inactive.
void CollisionKernel::Bin(uint32_t slot, StepResult& out) {
  Proxy& p = proxies_[slot];
  p.rebin = false;
  if (!p.Active()) {
    if (!p.binned) return;
    DropLinks(slot, out);
    grid_.Erase(slot);
    p.binned = false;
    return;
  }
  Aabb reach = p.bounds.Inflated(kContactOffset);
  if (p.binned && Holds(p.fat, reach)) return;
  p.fat = reach.Inflated(kFatMargin);
  Stretch(p.fat.min.x, p.fat.max.x, p.drift.x);
  Stretch(p.fat.min.y, p.fat.max.y, p.drift.y);
  Stretch(p.fat.min.z, p.fat.max.z, p.drift.z);
  grid_.Set(slot, p.fat);
  p.binned = true;
  rebinned_.push_back(slot);
}

// Links a re-binned proxy to everything its new fat box overlaps. A link to a proxy re-binned earlier this step
// was settled from that side.
void CollisionKernel::RefreshLinks(uint32_t slot, StepResult& out) {
  Proxy& p = proxies_[slot];
  p.linkStep = step_;
  for (size_t i = p.links.size(); i-- > 0;) {
    const Proxy& q = proxies_[p.links[i].other];
    if (q.linkStep != step_ && !p.fat.Overlaps(q.fat)) DropLink(slot, i, out);
  }
  uint32_t mark = NextMark();
  for (const Link& link : p.links) proxies_[link.other].mark = mark;
  grid_.Query(p.fat, [&](uint32_t other) {
    const Proxy& q = proxies_[other];
    if (other != slot && q.mark != mark && q.linkStep != step_ && Pairs(p, q)) AddLink(slot, other);
  });
}

void CollisionKernel::UpdateContacts(uint32_t slot, StepResult& out) {
  Proxy& p = proxies_[slot];
  for (Link& link : p.links) {
    Proxy& q = proxies_[link.other];
    if (q.processedStep == step_) continue;  // tested from that side
    bool touching = Touching(p, q);
    if (touching == link.touching) continue;
    link.touching = touching;
    q.links[link.back].touching = touching;
    Report(touching ? out.enters : out.exits, p, q);
  }
  p.processedStep = step_;
}

void CollisionKernel::PushOut(uint32_t slot, StepResult& out) {
  Proxy& p = proxies_[slot];
  if (p.pushStep == step_) return;
  p.pushStep = step_;
  Vector3 total;
  for (int pass = 0; pass < kPushPasses; ++pass) {
    bool moved = false;
    for (const Link& link : p.links) {
      const Proxy& wall = proxies_[link.other];
      if (!link.touching || !wall.isStatic || wall.trigger) continue;
      if (std::optional<Vector3> by = PlacedShape::PushOut(p.world, wall.world)) {
        p.world.Translate(*by);
        total += *by;
        moved = true;
      }
    }
    if (!moved) break;
  }
  if (SameBits(total, Vector3::Zero())) return;
  p.position += total;
  // Re-tested next step at the corrected place, which may touch walls this step's candidates missed.
  Moved(slot);
  out.pushed.push_back({IdOf(slot), p.position});
}

uint32_t CollisionKernel::NextMark() {
  if (++mark_ == 0) {  // wrapped: old marks could read as new ones
    for (Proxy& p : proxies_) p.mark = 0;
    mark_ = 1;
  }
  return mark_;
}

CollisionKernel::StepResult CollisionKernel::Step() {
  StepResult out;
  if (++step_ == 0) {  // wrapped: stale stamps could read as this step's
    for (Proxy& p : proxies_) p.processedStep = p.pushStep = p.linkStep = 0;
    step_ = 1;
  }
  std::vector<uint32_t>& changed = stepping_;
  changed.clear();
  changed.swap(dirty_);  // pushes below mark proxies dirty for the next step
  // Grid and links first, so every test below sees this step's poses on both sides.
  binning_.clear();
  binning_.swap(rebin_);
  rebinned_.clear();
  for (uint32_t slot : binning_) Bin(slot, out);
  for (uint32_t slot : rebinned_) RefreshLinks(slot, out);
  solids_.clear();
  for (size_t i = 0; i < changed.size(); ++i) {
    // Proxies a few ahead, and the links of nearer ones, so their misses overlap with this one's tests.
    if (i + 2 * kPrefetchAhead < changed.size()) PrefetchProxy(changed[i + 2 * kPrefetchAhead]);
    if (i + kPrefetchAhead < changed.size()) __builtin_prefetch(proxies_[changed[i + kPrefetchAhead]].links.data());
    uint32_t slot = changed[i];
    Proxy& p = proxies_[slot];
    p.dirty = false;
    if (!p.Active()) continue;
    UpdateContacts(slot, out);
    if (!p.trigger) solids_.push_back(slot);
  }
  for (uint32_t slot : solids_) {
    const Proxy& p = proxies_[slot];
    if (!p.isStatic) {
      PushOut(slot, out);
      continue;
    }
    for (const Link& link : p.links) {  // a static wall moved onto bodies
      const Proxy& q = proxies_[link.other];
      if (link.touching && !q.isStatic && !q.trigger) PushOut(link.other, out);
    }
  }
  for (uint32_t slot : removed_) {
    Proxy& p = proxies_[slot];
    p.generation = p.generation == (0xffu) ? 1 : p.generation + 1;
    free_.push_back(slot);
  }
  removed_.clear();
  auto byPair = [](const Contact& x, const Contact& y) { return std::tie(x.a, x.b) < std::tie(y.a, y.b); };
  std::sort(out.enters.begin(), out.enters.end(), byPair);
  std::sort(out.exits.begin(), out.exits.end(), byPair);
  return out;
}

std::optional<CollisionKernel::RayHit> CollisionKernel::Raycast(Vector3 origin, Vector3 dir, float maxDistance,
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
