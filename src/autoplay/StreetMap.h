// The town's street nodes and the streets joining them: a walker heads for the next node on the shortest
// way along the streets, so it never meets the houses that stand off them, and leaves the street at the
// node nearest its goal.
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"

class StreetMap {
 public:
  // Where to head now, on the ground plane, to walk from `from` to `goal`.
  static engine::Vector3 NextStop(engine::Vector3 from, engine::Vector3 goal);

 private:
  static size_t Nearest(engine::Vector3 p);
  // The nodes after `start` on the shortest way to `end`.
  static std::vector<size_t> Way(size_t start, size_t end);
};
