// Contact bookkeeping. The grid holds fat boxes, and each proxy keeps links to the proxies whose fat boxes
// overlap its own; only a proxy that leaves its fat box is re-binned and queried. Each step, the proxies that
// changed test their links with the exact shapes, so contacts stay exact while the broad phase mostly idles.
#include "platform/physics/CollisionKernel.h"
#include "platform/core/Prefetch.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <span>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {

constexpr int kPushPasses = 4;  // enough to settle a body wedged in a corner of several walls
// Room to move before a proxy is re-binned: a walk of a few steps. Larger means fewer grid updates but more
// links to test exactly each step and more cells per box; among crowds of walkers 0.3 measured faster than 0.5.
constexpr float kFatMargin = 0.3f;
// A moving proxy's fat box also reaches ahead by this many steps of its last move, up to kMaxStretch, so a
// steady walk is re-binned less often without widening the box sideways.
constexpr float kLookAhead = 30.0f;
constexpr float kMaxStretch = 2.0f;
// How many proxies ahead a batch asks for the lines it will read: enough to cover a miss, few enough that the
// lines are still in cache when their turn comes.
constexpr size_t kAhead = 4;

bool Holds(const Aabb& outer, const Aabb& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

// Extends [lo, hi] ahead along one axis of motion. NaN drift (from a non-finite pose) stretches nothing.
void Stretch(float& lo, float& hi, float drift) {
  float by = std::clamp(drift * kLookAhead, -kMaxStretch, kMaxStretch);
  if (by > 0) hi += by;
  else if (by < 0) lo += by;
}

}  // namespace

CollisionKernel::CollisionKernel(float cellSize) : grid_(cellSize) {}

const CollisionKernel::Hot* CollisionKernel::Find(ProxyId id) const {
  uint32_t slot = id & kSlotMask;
  return id && slot < hot_.size() && hot_[slot].id == id ? &hot_[slot] : nullptr;
}

bool CollisionKernel::IsValid(ProxyId id) const { return Find(id) != nullptr; }

uint64_t CollisionKernel::UserData(ProxyId id) const { return Find(id) ? cold_[id & kSlotMask].userData : 0; }

void CollisionKernel::MarkRebin(uint32_t slot) {
  MarkDirty(slot);
  if (state_[slot].rebin) return;
  state_[slot].rebin = true;
  rebin_.push_back(slot);
}

PlacedShape CollisionKernel::PlacedCopy(uint32_t slot) const {
  PlacedShape shape = world_[slot];
  if (!hot_[slot].placed) shape.MoveTo(hot_[slot].position);
  return shape;
}

CollisionKernel::ProxyId CollisionKernel::Add(const ColliderShape& shape, bool isTrigger, bool isStatic, uint64_t userData) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (state_.size() > kSlotMask) throw std::length_error("CollisionKernel: too many colliders");
    slot = static_cast<uint32_t>(state_.size());
    hot_.emplace_back();
    state_.emplace_back();
    motion_.emplace_back();
    world_.emplace_back();
    fat_.emplace_back();
    links_.emplace_back();  // a freed slot's list is empty, and keeps its capacity for the next proxy
    cold_.emplace_back();
    dirty_.resize(state_.size());
    stepping_.resize(state_.size());
  }
  // The queue flags stay with the slot: a slot freed before its first step may still be queued.
  State& s = state_[slot];
  State fresh;
  fresh.generation = s.generation;
  fresh.rebin = s.rebin;
  s = fresh;
  Hot& h = hot_[slot];
  bool queued = h.dirty;
  h = Hot{};
  h.dirty = queued;
  h.id = (s.generation << kSlotBits) | slot;
  h.trigger = isTrigger;
  h.isStatic = isStatic;
  motion_[slot] = Motion{};
  fat_[slot] = kHoldsNothing;
  cold_[slot] = Cold{shape, userData};
  Turn(slot, Vector3::Zero(), Quaternion::Identity(), Vector3::One());
  state_[slot].drift = Vector3::Zero();  // placed, not moved
  MarkRebin(slot);
  return h.id;
}

void CollisionKernel::Remove(ProxyId id) {
  if (!Find(id)) return;
  uint32_t slot = id & kSlotMask;
  hot_[slot].id = 0;
  // Never binned, it has no contacts to report: the slot is free at once, so a collider made again before the
  // first step (as when its body arrives) takes it back instead of leaving a hole in every array.
  if (!state_[slot].binned) return Free(slot);
  MarkRebin(slot);
  removed_.push_back(slot);
}

void CollisionKernel::Free(uint32_t slot) {
  State& s = state_[slot];
  s.generation = s.generation == (0xffu) ? 1 : s.generation + 1;
  free_.push_back(slot);
}

void CollisionKernel::SetEnabled(ProxyId id, bool enabled) {
  if (!Find(id)) return;
  uint32_t slot = id & kSlotMask;
  if (hot_[slot].enabled == enabled) return;
  hot_[slot].enabled = enabled;
  MarkRebin(slot);
}

// Out of the way of a plain move, which keeps its pose in registers.
[[gnu::noinline]] void CollisionKernel::Turn(uint32_t slot, Vector3 position, Quaternion rotation, Vector3 scale) {
  PlacedShape& placed = world_[slot];
  placed = PlacedShape::Place(cold_[slot].shape, position, rotation, scale);
  Motion& m = motion_[slot];
  m.rotation = rotation;
  m.scale = scale;
  m.reach = placed.reach;
  Hot& h = hot_[slot];
  h.position = position;
  h.offset = placed.offset;
  h.radius = placed.radius;
  h.placed = true;
  h.point = placed.kind == PlacedShape::Kind::Round && SameBits(placed.spine, Vector3::Zero());
  h.translated = false;
  Moved(slot, h, placed.Bounds());
}

bool CollisionKernel::Pairs(uint32_t p, uint32_t q) const { return !(hot_[p].isStatic && hot_[q].isStatic); }

void CollisionKernel::Report(std::vector<Contact>& list, uint32_t p, uint32_t q) const {
  uint64_t a = cold_[p].userData, b = cold_[q].userData;
  list.push_back({std::min(a, b), std::max(a, b), hot_[p].trigger || hot_[q].trigger});
}

void CollisionKernel::AddLink(uint32_t p, uint32_t q) {
  Links& mine = links_[p];
  Links& theirs = links_[q];
  mine.Push({q, theirs.Size(), false});
  theirs.Push({p, mine.Size() - 1, false});
}

// Drops link i of `slot` and its mirror, moving each list's last link into the hole.
void CollisionKernel::DropLink(uint32_t slot, uint32_t i, StepResult& out) {
  auto removeAt = [this](uint32_t owner, uint32_t at) {
    Links& links = links_[owner];
    links[at] = links.Back();
    links.Pop();
    if (at < links.Size()) links_[links[at].other][links[at].back].back = at;
  };
  Link link = links_[slot][i];
  if (link.touching) Report(out.exits, slot, link.other);
  removeAt(link.other, link.back);
  removeAt(slot, i);
}

void CollisionKernel::DropLinks(uint32_t slot, StepResult& out) {
  while (!links_[slot].Empty()) DropLink(slot, links_[slot].Size() - 1, out);
}

// Keeps the proxy's fat box around its shape, re-binning it when it has moved out; leaves the grid when inactive.
void CollisionKernel::Bin(uint32_t slot, StepResult& out) {
  State& s = state_[slot];
  s.rebin = false;
  if (!Active(slot)) {
    if (!s.binned) return;
    DropLinks(slot, out);
    grid_.Erase(slot);
    s.binned = false;
    fat_[slot] = kHoldsNothing;
    return;
  }
  Aabb reach = hot_[slot].bounds.Inflated(kContactOffset);
  Aabb& fat = fat_[slot];
  if (s.binned && Holds(fat, reach)) return;
  fat = reach.Inflated(kFatMargin);
  Vector3 drift = state_[slot].drift;
  Stretch(fat.min.x, fat.max.x, drift.x);
  Stretch(fat.min.y, fat.max.y, drift.y);
  Stretch(fat.min.z, fat.max.z, drift.z);
  grid_.Set(slot, fat);
  s.binned = true;
  rebinned_.push_back(slot);
}

// Links a re-binned proxy to everything its new fat box overlaps. A link to a proxy re-binned earlier this step
// was settled from that side.
void CollisionKernel::RefreshLinks(uint32_t slot, StepResult& out) {
  state_[slot].linkStep = step_;
  const Aabb& fat = fat_[slot];
  for (uint32_t i = links_[slot].Size(); i-- > 0;) {
    uint32_t other = links_[slot][i].other;
    if (state_[other].linkStep != step_ && !fat.Overlaps(fat_[other])) DropLink(slot, i, out);
  }
  uint32_t mark = NextMark();
  links_[slot].ForEach([&](const Link& link) { state_[link.other].mark = mark; });
  grid_.QueryAround(slot, [&](uint32_t other) {
    const State& q = state_[other];
    if (other != slot && q.mark != mark && q.linkStep != step_ && Pairs(slot, other)) AddLink(slot, other);
  });
}

// A few hundred proxies re-bin in a step of a large world, each reading lines no other pass has touched lately:
// their own data, the grid's buckets and their neighbours'. Asking for each line some proxies ahead, in stages
// where one line's address lies in another, overlaps the misses instead of waiting for each in turn.
void CollisionKernel::BinAll(StepResult& out) {
  const std::vector<uint32_t>& list = binning_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i + 2 * kAhead < list.size()) {
      uint32_t later = list[i + 2 * kAhead];
      for (const void* p : {(const void*)&state_[later], (const void*)&hot_[later], (const void*)&fat_[later],
                            (const void*)&motion_[later]})
        Prefetch(p);
      grid_.PrefetchEntry(later);
    }
    if (i + kAhead < list.size()) grid_.PrefetchCells(list[i + kAhead]);
    Bin(list[i], out);
  }
}

void CollisionKernel::RefreshAll(StepResult& out) {
  const std::vector<uint32_t>& list = rebinned_;
  auto warm = [this](uint32_t other) {
    Prefetch(&state_[other]);
    Prefetch(&hot_[other]);
    Prefetch(&fat_[other]);
    Prefetch(&links_[other]);
  };
  for (size_t i = 0; i < list.size(); ++i) {
    if (i + 2 * kAhead < list.size()) {
      uint32_t later = list[i + 2 * kAhead];
      Prefetch(&links_[later]);
      grid_.PrefetchCells(later);
    }
    if (i + kAhead < list.size()) {
      uint32_t mid = list[i + kAhead];
      links_[mid].ForEach([&](const Link& link) { warm(link.other); });
      grid_.PrefetchEntries(mid, warm);
    }
    RefreshLinks(list[i], out);
  }
}

// Tests the proxy's links that were not tested from their other side this step. Inline in the step's walk over
// every changed proxy, most of which test a link or two: what depends on the proxy alone is worked out once, and
// the arrays and the step are held in locals, as the stores below could otherwise alias them.
[[gnu::always_inline]] inline void CollisionKernel::UpdateContacts(uint32_t slot, StepResult& out) {
  Hot* hot = hot_.data();
  const uint32_t step = step_;
  Hot& p = hot[slot];
  p.processedStep = step;
  Links& links = links_[slot];
  if (links.Empty()) return;
  // The bounds inflated by kContactOffset, lane by lane as Aabb::Inflated does.
  const Lanes low = Load(p.bounds.min) - kContactOffset, high = Load(p.bounds.max) + kContactOffset;
  // Forced inline into both loops: a call would keep the captures in memory.
  auto test = [&](Link& link) __attribute__((always_inline)) {
    const Hot& q = hot[link.other];
    if (q.processedStep == step) return;
    bool touching = false;
    if (AllOfFirstThree((low <= Load(q.bounds.max)) & (Load(q.bounds.min) <= high))) {
      float margin = p.trigger || q.trigger ? 0.0f : kContactOffset;
      // Two spheres where their positions place them need only their lines; anything else is tested as placed.
      touching = p.point && q.point && !p.translated && !q.translated
                     ? PlacedShape::PointsOverlap(p.position + p.offset, p.radius, q.position + q.offset, q.radius, margin)
                     : Touching(slot, link.other, margin);
    }
    if (touching == link.touching) return;
    link.touching = touching;
    links_[link.other][link.back].touching = touching;
    Report(touching ? out.enters : out.exits, slot, link.other);
  };
  for (Link& link : links.Head()) test(link);
  if (links.Size() > Links::kInline)
    for (Link& link : *links.rest) test(link);
}

bool CollisionKernel::Touching(uint32_t p, uint32_t q, float margin) {
  return PlacedShape::Overlap(Placed(p), Placed(q), margin);
}

void CollisionKernel::PushOut(uint32_t slot, StepResult& out) {
  State& s = state_[slot];
  if (s.pushStep == step_) return;
  s.pushStep = step_;
  PlacedShape& world = Placed(slot);
  Hot& h = hot_[slot];
  Vector3 total;
  for (int pass = 0; pass < kPushPasses; ++pass) {
    bool moved = false;
    links_[slot].ForEach([&](const Link& link) {
      const Hot& wall = hot_[link.other];
      if (!link.touching || !wall.isStatic || wall.trigger) return;
      if (std::optional<Vector3> by = PlacedShape::PushOut(world, Placed(link.other))) {
        // Translations may differ from a placement at the new position by an ulp: the shape stays as moved.
        world.Translate(*by);
        h.translated = true;
        total += *by;
        moved = true;
      }
    });
    if (!moved) break;
  }
  if (SameBits(total, Vector3::Zero())) return;
  h.position += total;
  // Re-tested next step at the corrected place, which may touch walls this step's candidates missed.
  Moved(slot, h, world.Bounds());
  out.pushed.push_back({h.id, h.position});
}

uint32_t CollisionKernel::NextMark() {
  if (++mark_ == 0) {  // wrapped: old marks could read as new ones
    for (State& s : state_) s.mark = 0;
    mark_ = 1;
  }
  return mark_;
}

CollisionKernel::StepResult CollisionKernel::Step() {
  StepResult out;
  if (++step_ == 0) {  // wrapped: stale stamps could read as this step's
    for (Hot& h : hot_) h.processedStep = 0;
    for (State& s : state_) s.pushStep = s.linkStep = 0;
    step_ = 1;
  }
  std::vector<uint32_t>& changed = stepping_;
  changed.swap(dirty_);  // pushes below mark proxies dirty for the next step
  uint32_t changes = std::exchange(dirtyCount_, 0);
  // Grid and links first, so every test below sees this step's poses on both sides.
  binning_.clear();
  binning_.swap(rebin_);
  rebinned_.clear();
  BinAll(out);
  RefreshAll(out);
  solids_.clear();
  // Latest first: the proxies moved last are the ones still in cache.
  for (uint32_t slot : std::span(changed).first(changes) | std::views::reverse) {
    Hot& h = hot_[slot];
    h.dirty = false;
    if (!Active(slot)) continue;
    UpdateContacts(slot, out);
    if (!h.trigger) solids_.push_back(slot);
  }
  for (uint32_t slot : solids_) {
    if (!hot_[slot].isStatic) {
      PushOut(slot, out);
      continue;
    }
    links_[slot].ForEach([&](const Link& link) {  // a static wall moved onto bodies
      const Hot& q = hot_[link.other];
      if (link.touching && !q.isStatic && !q.trigger) PushOut(link.other, out);
    });
  }
  for (uint32_t slot : removed_) Free(slot);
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
  for (uint32_t slot = 0; slot < hot_.size(); ++slot) {
    const Hot& h = hot_[slot];
    if (!Active(slot) || (h.trigger && !includeTriggers) || !h.bounds.RayHits(origin, inv, reach)) continue;
    if (auto hit = PlacedCopy(slot).Raycast(origin, d, reach)) {
      reach = hit->distance;
      best = RayHit{h.id, cold_[slot].userData, origin + d * hit->distance, hit->normal, hit->distance};
    }
  }
  return best;
}

}  // namespace engine
