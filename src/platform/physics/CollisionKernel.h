// Collision kernel: proxies for trigger and solid colliders, contact enter/exit per step, push-out of moving
// solids from static solids, and ray tests. It knows nothing of objects: each proxy carries an opaque userData.
#pragma once
#include <cstdint>
#include <optional>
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
  void SetPose(ProxyId id, Vector3 position, Quaternion rotation, Vector3 scale);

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
  // One side of a candidate pair: proxies whose fat boxes overlap. `back` is the index of the mirror link in
  // the other proxy's list, so either side drops the pair in O(1).
  struct Link {
    uint32_t other, back;
    bool touching;  // in contact as of the last Step
  };
  // A proxy's data is split by who reads it, one array each, indexed by slot. Each step walks the moving proxies
  // in slot order, streaming through these arrays; a neighbour's contact test reads only its `State` and
  // bounds, small enough to stay in cache while the rest streams by.
  struct alignas(32) State {
    uint32_t generation = 1;
    uint32_t processedStep = 0, pushStep = 0, linkStep = 0, mark = 0;
    bool alive = false, enabled = true, trigger = false, isStatic = false, dirty = false, binned = false,
         rebin = false;
    bool Active() const { return alive && enabled; }
  };
  struct Motion {
    Vector3 position;  // of the owner, as last set
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    Vector3 drift;  // of bounds at the last move
  };
  struct FatBox {
    Aabb box;   // as binned in the grid; holds the bounds, inflated by kContactOffset, with room to move
    Aabb hold;  // bounds within it are inside `box` once inflated: a move needs no arithmetic to tell
  };
  struct Cold {
    ColliderShape shape;
    uint64_t userData = 0;
  };

  const State* Find(ProxyId id) const;
  ProxyId IdOf(uint32_t slot) const;
  void MarkDirty(uint32_t slot);
  void MarkRebin(uint32_t slot);
  void Moved(uint32_t slot);
  bool Pairs(uint32_t p, uint32_t q) const;
  void Bin(uint32_t slot, StepResult& out);
  void BinAll(StepResult& out);
  void RefreshAll(StepResult& out);
  void AddLink(uint32_t p, uint32_t q);
  void DropLink(uint32_t slot, size_t i, StepResult& out);
  void DropLinks(uint32_t slot, StepResult& out);
  void RefreshLinks(uint32_t slot, StepResult& out);
  void UpdateContacts(uint32_t slot, StepResult& out);
  void Report(std::vector<Contact>& list, uint32_t p, uint32_t q) const;
  void PushOut(uint32_t slot, StepResult& out);
  uint32_t NextMark();

  std::vector<State> state_;
  std::vector<Motion> motion_;
  std::vector<PlacedShape> world_;
  std::vector<Aabb> bounds_;  // of world_
  std::vector<FatBox> fat_;
  std::vector<std::vector<Link>> links_;
  std::vector<Cold> cold_;
  SpatialHash grid_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dirty_;
  std::vector<uint32_t> stepping_;
  std::vector<uint32_t> rebin_;  // may need to enter, leave or move in the grid at the next Step
  std::vector<uint32_t> binning_;
  std::vector<uint32_t> rebinned_;
  std::vector<uint32_t> solids_;  // changed and active, may push or be pushed
  std::vector<uint32_t> removed_;  // freed after the Step that reports their exits
  uint32_t step_ = 0;
  uint32_t mark_ = 0;
};

}  // namespace engine
