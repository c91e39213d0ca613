// Collision kernel: proxies for trigger and solid colliders, contact enter/exit per step, push-out of moving
// solids from static solids, and ray tests. It knows nothing of objects: each proxy carries an opaque userData.
#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/SpatialHash.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PlacedShape.h"

namespace engine {

class CollisionKernel {
 public:
  using ProxyId = uint32_t;  // 0 is never a valid id
  struct Contact {
    uint64_t a, b;  // userData of the two proxies, a <= b
    bool trigger;   // at least one of them is a trigger
    friend bool operator==(const Contact&, const Contact&) = default;
  };
  struct StepResult {
    std::vector<Contact> enters, exits;
    std::vector<std::pair<ProxyId, Vector3>> pushed;  // corrected owner position of each pushed proxy
  };
  struct RayHit {
    ProxyId proxy;
    uint64_t userData;
    Vector3 point, normal;
    float distance;
  };

  // Solid pairs closer than this count as touching, so a body pushed flush against a wall stays in contact.
  static constexpr float kContactOffset = 0.01f;

  // cellSize: broad-phase grid cell edge, about the size of a typical collider.
  explicit CollisionKernel(float cellSize = 4.0f);

  // A static proxy never pairs with another static one and is never pushed. The proxy sits at the origin until
  // its first SetPose; it joins contacts at the next Step.
  ProxyId Add(const ColliderShape& shape, bool isTrigger, bool isStatic, uint64_t userData);
  // The id is dead at once; the exits of its contacts are reported by the next Step.
  void Remove(ProxyId id);
  // A disabled proxy leaves its contacts at the next Step and is invisible to rays at once.
  void SetEnabled(ProxyId id, bool enabled);
  // World pose of the owner. Setting an unchanged pose costs nothing at the next Step.
  void SetPose(ProxyId id, const Vector3& position, const Quaternion& rotation, const Vector3& scale);

  // Finds contacts of proxies that changed since the last Step, reports the pairs that began and ended
  // (each list sorted by a, b), then pushes moving solids out of the static solids they touch.
  StepResult Step();

  // Nearest proxy hit by the ray within maxDistance (dir need not be unit length). Rays starting inside a
  // collider pass through it.
  std::optional<RayHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, bool includeTriggers) const;

  bool IsValid(ProxyId id) const;
  // The userData given to Add, or 0 for a dead id.
  uint64_t UserData(ProxyId id) const;

 private:
  static constexpr uint32_t kSlotBits = 24;
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  // One side of a candidate pair: proxies whose fat boxes overlap. `back` is the index of the mirror link in
  // the other proxy's list, so either side drops the pair in O(1).
  struct Link {
    uint32_t other;
    uint32_t back : kSlotBits;  // a list never holds more links than there are slots
    bool touching;              // in contact as of the last Step; a byte of its own, compared every step
  };
  static_assert(sizeof(Link) == 8);
  // A proxy's links, the first few in its own line so the step's walk over the changed proxies streams through
  // them; the rest, seldom needed, in a block of their own, kept for the next proxy once made.
  struct alignas(64) Links {
    static constexpr uint32_t kInline = 6;
    uint32_t count = 0;
    Link first[kInline];
    std::unique_ptr<std::vector<Link>> rest;

    uint32_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    Link& operator[](uint32_t i) { return i < kInline ? first[i] : (*rest)[i - kInline]; }
    std::span<Link> Head() { return {first, std::min(count, kInline)}; }  // the links in the line
    Link& Back() { return (*this)[count - 1]; }
    void Push(Link link) {
      if (count < kInline) {
        first[count] = link;
      } else {
        if (!rest) rest = std::make_unique<std::vector<Link>>();
        rest->push_back(link);
      }
      ++count;
    }
    void Pop() {
      if (count-- > kInline) rest->pop_back();
    }
    template <class Visit>
    void ForEach(Visit&& visit) {
      for (uint32_t i = 0, n = std::min(count, kInline); i < n; ++i) visit(first[i]);
      if (count > kInline)
        for (Link& link : *rest) visit(link);
    }
  };
  static_assert(sizeof(Links) == 64);
  // A proxy's data is split by who reads it, one array each, indexed by slot. Each step walks the moving proxies
  // in slot order or its reverse, streaming through these arrays; a move reads and writes its `Hot` line and reads
  // its `Motion`, and a neighbour's contact test reads only its `Hot` line, small enough to stay in cache while the
  // rest streams by. The placed shape is brought up to date only when an exact test needs it.
  struct alignas(64) Hot {
    Vector3 position;  // of the owner, as last set
    ProxyId id = 0;    // 0 once removed
    Aabb bounds;       // of the shape at `position`
    Vector3 offset;    // of the shape's centre from `position`, as placed
    float radius = 0;  // of the shape, as placed
    uint32_t processedStep = 0;
    bool enabled : 1 = true, trigger : 1 = false, isStatic : 1 = false, dirty : 1 = false;
    bool placed : 1 = true;       // world_ is at `position`
    bool point : 1 = false;       // a sphere: its segment is its centre
    bool translated : 1 = false;  // world_ was pushed out by translation, a few ulps off a placement at `position`
  };
  struct State {
    uint32_t generation = 1;
    uint32_t pushStep = 0, linkStep = 0, mark = 0;
    bool binned = false, rebin = false;
    Vector3 drift;  // of bounds at the last move out of the fat box: only a re-bin reads it
  };
  // Read by every move, so only what a move reads; `reach` is loaded with the 4 bytes after it.
  struct Motion {
    Quaternion rotation;
    Vector3 reach;  // of the shape, as placed
    Vector3 scale = Vector3::One();
  };
  static constexpr Aabb kHoldsNothing = {{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
  struct Cold {
    ColliderShape shape;
    uint64_t userData = 0;
  };

  // Exact comparison: a slow drift below any tolerance must still move the collider. Compared in words straight
  // from the registers the pose comes in, never stored and read back across its fields.
  static bool SameBits(Vector3 a, Vector3 b) { return Word(a.x) == Word(b.x) && Bits(a.z) == Bits(b.z); }
  static bool SameBits(Quaternion a, Quaternion b) { return Word(a.x) == Word(b.x) && Word(a.z) == Word(b.z); }
  static uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
  // `first` and the float after it, as one word.
  static uint64_t Word(const float& first) {
    uint64_t w;
    std::memcpy(&w, &first, sizeof w);
    return w;
  }
  bool Active(uint32_t slot) const { return hot_[slot].id && hot_[slot].enabled; }
  // The slot's shape, moved to its last position if a move left it behind.
  PlacedShape& Placed(uint32_t slot) {
    Hot& h = hot_[slot];
    if (!h.placed) {
      world_[slot].MoveTo(h.position);
      h.placed = true;
    }
    return world_[slot];
  }
  PlacedShape PlacedCopy(uint32_t slot) const;
  bool Touching(uint32_t p, uint32_t q, float margin);  // exact, as placed
  void Turn(uint32_t slot, Vector3 position, Quaternion rotation, Vector3 scale);
  const Hot* Find(ProxyId id) const;
  void MarkDirty(uint32_t slot);
  void MarkRebin(uint32_t slot);
  // Four float lanes for the arithmetic of a move, each lane computed as the scalar code would. Loaded from a
  // Vector3 and the 4 bytes after it in the same record; the last lane is never read back.
  using Lanes = float __attribute__((vector_size(16)));
  using Mask = int32_t __attribute__((vector_size(16)));
  static Lanes Load(const float& first) {
    Lanes lanes;
    std::memcpy(&lanes, &first, sizeof lanes);
    return lanes;
  }
  static Lanes Load(const Vector3& v) { return Load(v.x); }
  // A vector the caller may keep anywhere: its three coordinates alone.
  static Lanes LoadAlone(const Vector3& v) {
    using Words = uint64_t __attribute__((vector_size(16)));
    Words words = {Word(v.x), Bits(v.z)};
    return reinterpret_cast<Lanes>(words);
  }
  // Vector3 copies as plain bytes; only its zero defaults make it non-trivial.
  static void Store(Vector3& v, Lanes lanes) {
    std::memcpy(static_cast<void*>(&v), &lanes, 2 * sizeof(float));
    v.z = lanes[2];
  }
  static bool AllOfFirstThree(Mask mask) {
#if defined(__SSE__)
    return (__builtin_ia32_movmskps(reinterpret_cast<Lanes>(mask)) & 7) == 7;
#else
    return mask[0] & mask[1] & mask[2];
#endif
  }
  void Moved(uint32_t slot, Hot& h, Lanes low, Lanes high);
  void Moved(uint32_t slot, Hot& h, Aabb bounds) {
    Moved(slot, h, Load(bounds.min), Lanes{bounds.max.x, bounds.max.y, bounds.max.z, 0});
  }
  bool Pairs(uint32_t p, uint32_t q) const;
  void Bin(uint32_t slot, StepResult& out);
  void BinAll(StepResult& out);
  void RefreshAll(StepResult& out);
  void AddLink(uint32_t p, uint32_t q);
  void DropLink(uint32_t slot, uint32_t i, StepResult& out);
  void DropLinks(uint32_t slot, StepResult& out);
  void RefreshLinks(uint32_t slot, StepResult& out);
  void UpdateContacts(uint32_t slot, StepResult& out);
  void Report(std::vector<Contact>& list, uint32_t p, uint32_t q) const;
  void PushOut(uint32_t slot, StepResult& out);
  uint32_t NextMark();
  void Free(uint32_t slot);

  std::vector<Hot> hot_;
  std::vector<State> state_;
  std::vector<Motion> motion_;
  std::vector<PlacedShape> world_;
  // As binned in the grid: the bounds, inflated by kContactOffset, with room to move. Holds nothing out of the grid.
  std::vector<Aabb> fat_;
  std::vector<Links> links_;
  std::vector<Cold> cold_;
  SpatialHash grid_;
  std::vector<uint32_t> free_;
  // A place for every slot, as the dirty flag lets each in once: a move appends without a capacity check.
  std::vector<uint32_t> dirty_;
  uint32_t dirtyCount_ = 0;
  std::vector<uint32_t> stepping_;
  std::vector<uint32_t> rebin_;  // may need to enter, leave or move in the grid at the next Step
  std::vector<uint32_t> binning_;
  std::vector<uint32_t> rebinned_;
  std::vector<uint32_t> solids_;  // changed and active, may push or be pushed
  std::vector<uint32_t> removed_;  // freed after the Step that reports their exits
  uint32_t step_ = 0;
  uint32_t mark_ = 0;
};

// Inline: every moving proxy comes here every step. The pose is read where the caller keeps it. Each record is
// looked up before the first store, as a flag's byte store could otherwise alias any of the arrays.
[[gnu::always_inline]] inline void CollisionKernel::SetPose(ProxyId id, const Vector3& position,
                                                            const Quaternion& rotation, const Vector3& scale) {
  uint32_t slot = id & kSlotMask;
  if (!id || slot >= hot_.size() || hot_[slot].id != id) return;
  Hot& h = hot_[slot];
  Motion& m = motion_[slot];
  if (!SameBits(m.rotation, rotation) || !SameBits(m.scale, scale)) return Turn(slot, position, rotation, scale);
  if (SameBits(h.position, position)) return;
  Lanes at = LoadAlone(position);
  h.position = position;
  h.placed = false;
  h.translated = false;
  // As PlacedShape::MoveTo and Bounds place it, lane by lane.
  at += Load(h.offset);
  Lanes reach = Load(m.reach), radius = Lanes{} + h.radius;
  Moved(slot, h, (at - reach) - radius, (at + reach) + radius);
}

// The shape moved: it is re-tested next step, and re-binned only once it leaves its fat box.
[[gnu::always_inline]] inline void CollisionKernel::Moved(uint32_t slot, Hot& h, Lanes low, Lanes high) {
  constexpr Lanes kOffset = {kContactOffset, kContactOffset, kContactOffset, kContactOffset};
  const Aabb& fat = fat_[slot];
  // The max corner comes in with the min's last coordinate before it, and is turned into place.
  Lanes fatMax = __builtin_shuffle(Load(fat.min.z), Mask{1, 2, 3, 0});
  bool inside = AllOfFirstThree((Load(fat.min) <= low - kOffset) & (high + kOffset <= fatMax));
  Lanes drift = low - Load(h.bounds.min);
  Store(h.bounds.min, low);
  Store(h.bounds.max, high);
  if (inside) return MarkDirty(slot);
  // Only a move out of the fat box writes its drift, on a line of its own.
  Store(state_[slot].drift, drift);
  MarkRebin(slot);
}

inline void CollisionKernel::MarkDirty(uint32_t slot) {
  if (hot_[slot].dirty) return;
  hot_[slot].dirty = true;
  dirty_[dirtyCount_++] = slot;
}

}  // namespace engine
