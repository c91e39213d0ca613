// Cost of a physics step as the world grows: half the proxies are bodies walking about, among static trigger
// zones and walls at a constant density, so the cost per proxy should hold as the count grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/physics/CollisionKernel.h"

using namespace engine;

namespace {

// Times a physics step with every walker moved, a step with nothing moved, and a ray cast, all in
// the same kind of seeded random world. Town fills the kernel once and keeps its own copy of each
// walker's position. Walk advances those copies and hands them to the kernel, Step resolves
// contacts, and pushed positions go back into the copies before the next Walk.
constexpr float kStep = 0.02f;

struct Walker { CollisionKernel::ProxyId id; Vector3 at, velocity; };

struct Town {
  CollisionKernel world;
  std::vector<Walker> walkers;
  std::unordered_map<CollisionKernel::ProxyId, size_t> walkerOf;
  float side;

  // The area is 16 square units per proxy, so 1000 proxies get a side of about 126 and 10000 get
  // 400.
  explicit Town(int proxies) : side(std::sqrt(proxies * 16.0f)) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> coord(0, side), unit(0, 1);
    for (int i = 0; i < proxies; ++i) {
      ColliderShape shape;
      Vector3 at{coord(rng), 0, coord(rng)};
      if (i % 2 == 0) {
        shape.type = ColliderShape::Type::Capsule;
        float heading = unit(rng) * 6.2831853f;
        CollisionKernel::ProxyId id = world.Add(shape, false, false, i);
        world.SetPose(id, at, {}, Vector3::One());
        walkerOf[id] = walkers.size();
        walkers.push_back({id, at, Vector3{std::cos(heading), 0, std::sin(heading)} * (1 + 4 * unit(rng))});
        continue;
      }
      // Of every ten indices, the five even ones are walkers, 1 is a wall, and 3, 5, 7 and 9 are
      // triggers.
      bool wall = i % 10 == 1;
      shape.size = wall ? Vector3{4, 3, 0.5f} : Vector3{2 + 2 * unit(rng), 2, 2 + 2 * unit(rng)};
      CollisionKernel::ProxyId id = world.Add(shape, !wall, true, i);
      world.SetPose(id, at, Quaternion::Euler(0, 360 * unit(rng), 0), Vector3::One());
    }
    // Keeps the first step, where every proxy is new, out of the timings; the idle benchmark
    // relies on this.
    world.Step();
  }

  void Walk() {
    for (Walker& w : walkers) {
      w.at += w.velocity * kStep;
      if (w.at.x < 0 || w.at.x > side) w.velocity.x = -w.velocity.x;
      if (w.at.z < 0 || w.at.z > side) w.velocity.z = -w.velocity.z;
      world.SetPose(w.id, w.at, {}, Vector3::One());
    }
  }
};

void PerProxy(benchmark::State& state, int proxies) {
  // An inverted rate is time per proxy: 1000 proxies in a 50 us step give 50 ns.
  state.counters["per_proxy"] =
      benchmark::Counter(proxies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StepWalking(benchmark::State& state) {
  int proxies = int(state.range(0));
  Town town(proxies);
  size_t contacts = 0;
  for (auto _ : state) {
    town.Walk();
    CollisionKernel::StepResult r = town.world.Step();
    // Without the copy, the next Walk would start from the unpushed position and undo the push.
    for (auto& [id, at] : r.pushed) town.walkers[town.walkerOf.at(id)].at = at;  // as the body component does
    contacts += r.enters.size() + r.exits.size();
    benchmark::DoNotOptimize(r);
  }
  PerProxy(state, proxies);
  state.counters["events_per_step"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepWalking)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Nothing moved since the last step: the cost must not grow with the number of proxies.
void BM_StepIdle(benchmark::State& state) {
  Town town(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(town.world.Step());
}
BENCHMARK(BM_StepIdle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Town town(int(state.range(0)));
  float y = 0;
  for (auto _ : state) {
    // The height changes on each iteration, so consecutive casts differ; it restarts at 0 once
    // past 1.
    y = y > 1 ? 0 : y + 0.01f;
    benchmark::DoNotOptimize(town.world.Raycast({0, 20, 0}, {town.side, -20 + y, town.side}, 1e6f, true));
  }
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
