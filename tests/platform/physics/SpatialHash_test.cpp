#include "platform/physics/SpatialHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Every entry QueryAround visits, checked against a scan of all boxes: each overlapping entry once, no other.
void ExpectQueriesMatchScan(const SpatialHash& grid, const std::vector<Aabb>& boxes, const std::vector<bool>& present) {
  for (uint32_t id = 0; id < boxes.size(); ++id) {
    if (!present[id]) continue;
    std::multiset<uint32_t> seen, expected;
    grid.QueryAround(id, [&](uint32_t other) { seen.insert(other); });
    for (uint32_t other = 0; other < boxes.size(); ++other)
      if (present[other] && boxes[other].Overlaps(boxes[id])) expected.insert(other);
    ASSERT_EQ(seen, expected) << "entry " << id;
  }
}

Aabb Cube(Vector3 at, float half) { return {at - Vector3{half, half, half}, at + Vector3{half, half, half}}; }

}  // namespace

// Boxes on cell planes, at negative coordinates, far beyond the grid's reach, infinite or NaN: each lands in
// some cell (or the list of big boxes) and is found by exactly the boxes it overlaps.
TEST(SpatialHash, EdgeCoordinatesAreFoundByWhatTheyOverlap) {
  const float inf = INFINITY, nan = NAN;
  std::vector<Aabb> boxes = {
      Cube({0, 0, 0}, 0.5f),
      Cube({-2, 0, -2}, 0.5f),         // on the planes between cells of 4, offset by half a cell
      Cube({-2.0001f, 0, -6}, 0.5f),   // just past them, negative
      Cube({-0.3f, -0.3f, -0.3f}, 0.1f),
      Cube({1e7f, 0, -1e7f}, 1),       // beyond the grid's range: the edge cells
      Cube({1e7f, 0, -1e7f}, 2),
      Cube({-3e38f, 0, 3e38f}, 1),
      {{-inf, -1, -1}, {inf, 1, 1}},   // spans everything along x
      {{nan, 0, 0}, {nan, 1, 1}},      // overlaps nothing, itself included
      {{2, 2, 2}, {1, 1, 1}},          // inverted
      Cube({0.4f, 0.4f, 0.4f}, 40),    // too many cells to bin
  };
  SpatialHash grid(4.0f);
  std::vector<bool> present(boxes.size(), true);
  for (uint32_t id = 0; id < boxes.size(); ++id) grid.Set(id, boxes[id]);
  ExpectQueriesMatchScan(grid, boxes, present);

  // Moved across cells and between the binned and the big, some erased.
  std::swap(boxes[0], boxes[10]);
  std::swap(boxes[2], boxes[4]);
  boxes[3] = Cube({-1e9f, 5, 0}, 0.5f);
  for (uint32_t id : {0u, 10u, 2u, 4u, 3u}) grid.Set(id, boxes[id]);
  for (uint32_t id : {1u, 8u}) grid.Erase(id), present[id] = false;
  ExpectQueriesMatchScan(grid, boxes, present);
}

// A crowd that outgrows the bucket table and spills out of buckets, walking a step at a time.
TEST(SpatialHash, CrowdsWalkingMatchAScan) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> coord(-12, 12), step(-0.7f, 0.7f), size(0.2f, 2.5f);
  SpatialHash grid(2.0f);
  std::vector<Aabb> boxes;
  for (uint32_t id = 0; id < 1500; ++id) {
    Vector3 at{coord(rng), coord(rng) * 0.1f, coord(rng)};
    boxes.push_back(Cube(at, size(rng)));
    grid.Set(id, boxes[id]);
  }
  std::vector<bool> present(boxes.size(), true);
  for (int round = 0; round < 3; ++round) {
    for (uint32_t id = 0; id < boxes.size(); id += 2) {
      Vector3 by{step(rng), 0, step(rng)};
      boxes[id] = {boxes[id].min + by, boxes[id].max + by};
      grid.Set(id, boxes[id]);
    }
    ExpectQueriesMatchScan(grid, boxes, present);
  }
}
