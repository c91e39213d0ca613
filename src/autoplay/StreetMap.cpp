#include "autoplay/StreetMap.h"

#include <algorithm>
#include <limits>

using engine::Vector3;

namespace {

// docs/town-map.md: the main street, the bazaar lane and the ring around the square's pool.
enum Node : size_t { W2, W1, SQ_W, SQ_S, SQ_E, SQ_N, E1, E2, S1, S2, N1, N2, kNodes };
const std::array<Vector3, kNodes> kAt{{{-44, 0, 0}, {-22, 0, 0}, {-7, 0, 0}, {0, 0, -7}, {7, 0, 0}, {0, 0, 7},
                                       {22, 0, 0}, {44, 0, 0}, {0, 0, -22}, {0, 0, -44}, {0, 0, 22}, {0, 0, 40}}};
const std::pair<Node, Node> kStreets[] = {{W2, W1},     {W1, SQ_W},   {SQ_E, E1},   {E1, E2},    {S2, S1},
                                          {S1, SQ_S},   {SQ_N, N1},   {N1, N2},     {SQ_W, SQ_S}, {SQ_S, SQ_E},
                                          {SQ_E, SQ_N}, {SQ_N, SQ_W}};
// A walker this far off the line from a node to the next stop is still on its way there.
constexpr float kAtNode = 1.5f;
// Nearer than this to its goal, a walker goes straight: the goal is in sight along its street.
constexpr float kInSight = 6.0f;

float Flat(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

}  // namespace

size_t StreetMap::Nearest(Vector3 p) {
  size_t best = 0;
  for (size_t i = 1; i < kNodes; ++i)
    if (Flat(p, kAt[i]) < Flat(p, kAt[best])) best = i;
  return best;
}

std::vector<size_t> StreetMap::Way(size_t start, size_t end) {
  std::array<float, kNodes> cost;
  std::array<size_t, kNodes> before;
  std::array<bool, kNodes> done{};
  cost.fill(std::numeric_limits<float>::infinity());
  cost[start] = 0;
  for (size_t round = 0; round < kNodes; ++round) {
    size_t u = kNodes;
    for (size_t i = 0; i < kNodes; ++i)
      if (!done[i] && (u == kNodes || cost[i] < cost[u])) u = i;
    done[u] = true;
    for (auto [a, b] : kStreets)
      for (auto [from, to] : {std::pair<size_t, size_t>{a, b}, {b, a}})
        if (from == u && cost[u] + Flat(kAt[a], kAt[b]) < cost[to]) {
          cost[to] = cost[u] + Flat(kAt[a], kAt[b]);
          before[to] = u;
        }
  }
  std::vector<size_t> way;
  for (size_t n = end; n != start; n = before[n]) way.push_back(n);
  std::reverse(way.begin(), way.end());
  return way;
}

Vector3 StreetMap::NextStop(Vector3 from, Vector3 goal) {
  if (Flat(from, goal) < kInSight) return goal;
  size_t here = Nearest(from), there = Nearest(goal);
  Vector3 next = here == there ? goal : kAt[Way(here, there).front()];
  // Past the node already (between it and the next stop): on to the next stop, not back to the node.
  return Flat(from, next) <= Flat(kAt[here], next) + kAtNode ? next : kAt[here];
}
