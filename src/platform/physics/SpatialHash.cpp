// Uniform hashed grid for the physics broad phase.
#include "platform/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A box reaching into more cells than this is cheaper to test on its own than to bin.
constexpr int64_t kMaxCellsPerEntry = 64;
constexpr size_t kMinBuckets = 1024;

using Lanes = float __attribute__((vector_size(16)));
using Cells = int32_t __attribute__((vector_size(16)));

// Floors of four coordinates at once. Far-away or non-finite coordinates collapse onto the edge cells instead of
// overflowing.
Cells CellIndices(Lanes v) {
  constexpr float kLimit = 1 << 20;
  const Lanes limit = {kLimit, kLimit, kLimit, kLimit};
  v = v > -limit ? v : -limit;  // NaN too
  v = v < limit ? v : limit;
  Cells i = __builtin_convertvector(v, Cells);  // truncates; floor is one less for negative non-integers
  return i + (v < __builtin_convertvector(i, Lanes));
}

}  // namespace

SpatialHash::SpatialHash(float cellSize)
    : inverseCell_(1.0f / std::max(cellSize, 1e-3f)), buckets_(kMinBuckets) {}

// Cells are offset by half a cell, so the planes between them do not fall on round coordinates such as a
// ground at height 0, where most objects stand and would otherwise straddle two layers of cells.
SpatialHash::CellRange SpatialHash::CellsOf(const Aabb& box) const {
  auto cells = [this](Vector3 v) {
    return CellIndices(Lanes{v.x, v.y, v.z, 0} * inverseCell_ + 0.5f);
  };
  Cells lo = cells(box.min), hi = cells(box.max);
  return {{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
}

bool SpatialHash::IsBig(const CellRange& r) {
  int64_t cells = 1;
  for (int i = 0; i < 3; ++i) {
    cells *= int64_t{r.hi[i]} - r.lo[i] + 1;
    if (cells > kMaxCellsPerEntry || r.hi[i] < r.lo[i]) return true;
  }
  return false;
}

// Two cells of one entry may share a bucket; the entry is kept there once.
void SpatialHash::Insert(size_t bucket, uint32_t id) {
  Bucket& b = buckets_[bucket];
  bool there = false;
  ForEachIn(bucket, [&](uint32_t other) { there |= other == id; });
  if (there) return;
  if (b.count < Bucket::kInline) b.ids[b.count] = id;
  else spill_[bucket].push_back(id);
  ++b.count;
  ++members_;
}

// Fills the hole with the bucket's last id. Does nothing when the id was already removed through another cell.
void SpatialHash::RemoveFrom(size_t bucket, uint32_t id) {
  Bucket& b = buckets_[bucket];
  uint32_t* slot = std::find(b.ids, b.ids + std::min(b.count, Bucket::kInline), id);
  std::vector<uint32_t>* spill = b.count > Bucket::kInline ? &spill_.at(bucket) : nullptr;
  if (slot == b.ids + std::min(b.count, Bucket::kInline)) {
    if (!spill) return;
    auto it = std::find(spill->begin(), spill->end(), id);
    if (it == spill->end()) return;
    slot = &*it;
  }
  if (spill) {
    *slot = spill->back();
    spill->pop_back();
    if (spill->empty()) spill_.erase(bucket);
  } else {
    *slot = b.ids[b.count - 1];
  }
  --b.count;
  --members_;
}

void SpatialHash::PrefetchCells(uint32_t id) const {
  if (!Contains(id) || entries_[id].big) return;
  ForEachCell(entries_[id].cells, [this](int32_t x, int32_t y, int32_t z) { Prefetch(&buckets_[BucketOf(x, y, z)]); });
}

void SpatialHash::Link(uint32_t id) {
  Entry& e = entries_[id];
  e.big = IsBig(e.cells);
  if (e.big) {
    e.bigIndex = static_cast<uint32_t>(big_.size());
    big_.push_back(id);
    return;
  }
  ForEachCell(e.cells, [&](int32_t x, int32_t y, int32_t z) { Insert(BucketOf(x, y, z), id); });
}

void SpatialHash::Unlink(uint32_t id) {
  Entry& e = entries_[id];
  if (e.big) {
    big_[e.bigIndex] = big_.back();
    entries_[big_.back()].bigIndex = e.bigIndex;
    big_.pop_back();
    return;
  }
  ForEachCell(e.cells, [&](int32_t x, int32_t y, int32_t z) { RemoveFrom(BucketOf(x, y, z), id); });
}

void SpatialHash::Set(uint32_t id, const Aabb& box) {
  if (id >= entries_.size()) {
    entries_.resize(id + 1);
    presentIndex_.resize(id + 1);
  }
  Entry& e = entries_[id];
  CellRange cells = CellsOf(box);
  e.box = box;
  if (e.present) {
    if (std::equal(cells.lo, cells.lo + 3, e.cells.lo) && std::equal(cells.hi, cells.hi + 3, e.cells.hi)) return;
    Unlink(id);
    e.cells = cells;
    Link(id);
    if (Crowded()) Grow();
    return;
  }
  e.present = true;
  e.cells = cells;
  presentIndex_[id] = static_cast<uint32_t>(present_.size());
  present_.push_back(id);
  Link(id);
  if (Crowded()) Grow();
}

void SpatialHash::Erase(uint32_t id) {
  if (!Contains(id)) return;
  Unlink(id);
  entries_[id].present = false;
  uint32_t last = present_.back();
  present_[presentIndex_[id]] = last;
  presentIndex_[last] = presentIndex_[id];
  present_.pop_back();
}

// At most one id per two buckets, so that neighbouring cells seldom share a bucket.
bool SpatialHash::Crowded() const { return members_ * 2 > buckets_.size(); }

// Rebins everything into twice the buckets; keeps chains short as the world fills up.
void SpatialHash::Grow() {
  buckets_.assign(buckets_.size() * 2, Bucket{});
  members_ = 0;
  spill_.clear();
  big_.clear();
  for (uint32_t id : present_) Link(id);
}

}  // namespace engine

