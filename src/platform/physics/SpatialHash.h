// Broad phase: AABBs binned into cubic cells of a uniform grid, cells hashed into a bucket table that grows
// with the number of entries. Boxes spanning too many cells are kept on a short list that every query checks.
#pragma once
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Aabb.h"
#include "platform/core/Prefetch.h"

namespace engine {

class SpatialHash {
 public:
  explicit SpatialHash(float cellSize);

  // Inserts or moves entry `id` (a small dense index chosen by the caller).
  void Set(uint32_t id, const Aabb& box);
  void Erase(uint32_t id);
  bool Contains(uint32_t id) const { return id < entries_.size() && entries_[id].present; }

  // Calls visit(other) once for every entry whose box overlaps the box of entry `id`, which must be present; `id`
  // itself among them. Reads the cells the entry was binned in rather than working them out again.
  template <class Visit>
  void QueryAround(uint32_t id, Visit&& visit) const;

  // Warm-ups for a batch of moves and queries: each asks the memory for what the call named after it reads, so
  // a batch overlaps its cache misses instead of taking them one by one.
  void PrefetchEntry(uint32_t id) const {
    if (id < entries_.size()) Prefetch(&entries_[id]);
  }
  // The buckets of the entry's cells, as Set reads them to move it and QueryAround to query it. Reads the entry.
  void PrefetchCells(uint32_t id) const;
  // Once the buckets have come in: the entries QueryAround(id) reads, calling visit(other) for each (some may be
  // duplicates or lie outside the box).
  template <class Visit>
  void PrefetchEntries(uint32_t id, Visit&& visit) const;

 private:
  struct CellRange { int32_t lo[3], hi[3]; };
  struct alignas(64) Entry {  // one line, read for every candidate of a query
    Aabb box;
    CellRange cells;
    uint32_t bigIndex = 0;
    bool present = false, big = false;
  };
  // Ids inline in the table, so a query reads one line per cell; a crowded bucket spills into `spill_`. A line's
  // worth of room: a cell under a crowd holds a dozen fat boxes or more, and a spill costs a hash lookup.
  struct alignas(64) Bucket {
    static constexpr uint32_t kInline = 15;
    uint32_t count = 0;
    uint32_t ids[kInline];
  };

  CellRange CellsOf(const Aabb& box) const;
  template <class Visit>
  static void ForEachCell(const CellRange& r, Visit&& visit);
  static bool IsBig(const CellRange& r);
  // Inline: a query or a move hashes each of its cells.
  size_t BucketOf(int32_t x, int32_t y, int32_t z) const {
    uint64_t h =
        uint64_t(uint32_t(x)) * 73856093u ^ uint64_t(uint32_t(y)) * 19349663u ^ uint64_t(uint32_t(z)) * 83492791u;
    h ^= h >> 17;
    return h & (buckets_.size() - 1);
  }
  template <class Visit>
  void ForEachIn(size_t bucket, Visit&& visit) const;
  void Insert(size_t bucket, uint32_t id);
  void RemoveFrom(size_t bucket, uint32_t id);
  void Link(uint32_t id);
  void Unlink(uint32_t id);
  bool Crowded() const;
  void Grow();

  float inverseCell_;
  std::vector<Entry> entries_;
  std::vector<Bucket> buckets_;
  size_t members_ = 0;  // ids held over all buckets
  std::unordered_map<size_t, std::vector<uint32_t>> spill_;  // ids past a bucket's inline room
  std::vector<uint32_t> big_;
  std::vector<uint32_t> present_;  // ids, for queries too large to walk cell by cell
  std::vector<uint32_t> presentIndex_;
};

template <class Visit>
void SpatialHash::ForEachIn(size_t bucket, Visit&& visit) const {
  const Bucket& b = buckets_[bucket];
  uint32_t inlined = std::min(b.count, Bucket::kInline);
  for (uint32_t i = 0; i < inlined; ++i) visit(b.ids[i]);
  if (b.count > Bucket::kInline)
    for (uint32_t id : spill_.at(bucket)) visit(id);
}

template <class Visit>
void SpatialHash::ForEachCell(const CellRange& r, Visit&& visit) {
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) visit(x, y, z);
}

template <class Visit>
void SpatialHash::PrefetchEntries(uint32_t id, Visit&& visit) const {
  const Entry& e = entries_[id];
  if (e.big) return;
  ForEachCell(e.cells, [&](int32_t x, int32_t y, int32_t z) {
    const Bucket& b = buckets_[BucketOf(x, y, z)];
    for (uint32_t i = 0, n = std::min(b.count, Bucket::kInline); i < n; ++i) {
      Prefetch(&entries_[b.ids[i]]);
      visit(b.ids[i]);
    }
  });
}

template <class Visit>
void SpatialHash::QueryAround(uint32_t id, Visit&& visit) const {
  const Entry& own = entries_[id];
  const Aabb& box = own.box;
  if (own.big) {
    for (size_t i = 0; i < present_.size(); ++i)
      if (entries_[present_[i]].box.Overlaps(box)) visit(present_[i]);
    return;
  }
  const CellRange& r = own.cells;
  ForEachCell(r, [&](int32_t x, int32_t y, int32_t z) {
    // An entry met in several cells counts only in the first cell both ranges share; that also skips entries
    // of other cells hashed into the same bucket.
    ForEachIn(BucketOf(x, y, z), [&](uint32_t other) {
      const Entry& e = entries_[other];
      if (x == std::max(r.lo[0], e.cells.lo[0]) && y == std::max(r.lo[1], e.cells.lo[1]) &&
          z == std::max(r.lo[2], e.cells.lo[2]) && e.box.Overlaps(box))
        visit(other);
    });
  });
  for (size_t i = 0; i < big_.size(); ++i)
    if (entries_[big_[i]].box.Overlaps(box)) visit(big_[i]);
}

}  // namespace engine
