// Broad phase: AABBs binned into cubic cells of a uniform grid, cells hashed into a bucket table that grows
// with the number of entries. Boxes spanning too many cells are kept on a short list that every query checks.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Aabb.h"

namespace engine {

class SpatialHash {
 public:
  explicit SpatialHash(float cellSize);

  // Inserts or moves entry `id` (a small dense index chosen by the caller).
  void Set(uint32_t id, const Aabb& box);
  void Erase(uint32_t id);
  bool Contains(uint32_t id) const { return id < entries_.size() && entries_[id].present; }

  // Calls visit(id) once for every entry whose box overlaps `box`.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit);

 private:
  struct CellRange { int32_t lo[3], hi[3]; };
  struct Entry {
    Aabb box;
    CellRange cells;
    uint32_t bigIndex = 0;
    bool present = false, big = false;
  };

  CellRange CellsOf(const Aabb& box) const;
  static bool IsBig(const CellRange& r);
  size_t Bucket(int32_t x, int32_t y, int32_t z) const;
  void Link(uint32_t id);
  void Unlink(uint32_t id);
  void Grow();
  uint32_t NextStamp();

  float inverseCell_;
  std::vector<Entry> entries_;
  std::vector<std::vector<uint32_t>> buckets_;
  std::vector<uint32_t> big_;
  std::vector<uint32_t> present_;  // ids, for queries too large to walk cell by cell
  std::vector<uint32_t> presentIndex_;
  std::vector<uint32_t> seen_;     // per id: stamp of the last query that visited it
  uint32_t stamp_ = 0;
};

template <class Visit>
void SpatialHash::Query(const Aabb& box, Visit&& visit) {
  uint32_t stamp = NextStamp();
  auto consider = [&](uint32_t id) {
    if (seen_[id] == stamp) return;
    seen_[id] = stamp;
    if (entries_[id].box.Overlaps(box)) visit(id);
  };
  CellRange r = CellsOf(box);
  if (IsBig(r)) {
    for (size_t i = 0; i < present_.size(); ++i) consider(present_[i]);
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z)
        for (uint32_t id : buckets_[Bucket(x, y, z)]) consider(id);
  for (size_t i = 0; i < big_.size(); ++i) consider(big_[i]);
}

}  // namespace engine
