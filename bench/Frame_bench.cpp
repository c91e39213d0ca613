// Frame cost per active object: each has an updating component and a trigger collider, moving among others.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

using engine::Vector3;

// Walks back and forth along x; the same work the bare loop below does.
struct Walker : engine::Component {
  float phase = 0;
  void Update() override {
    phase += engine::Time::deltaTime();
    Vector3 p = transform().localPosition;
    p.x += std::sin(phase) * 0.05f;
    transform().localPosition = p;
  }
};

// The floor for the engine's figures: one virtual call per separately allocated object, with no
// scene, transform lookup or physics.
struct Bare {
  virtual ~Bare() = default;
  virtual void Update(float dt) = 0;
};
struct BareWalker : Bare {
  float phase = 0;
  Vector3 position;
  void Update(float dt) override {
    phase += dt;
    // Must stay the same arithmetic as the component above, or the two figures stop being
    // comparable. At 60 updates a second, one cycle swings x over 0.05 * 60 * 2 = 6 units.
    position.x += std::sin(phase) * 0.05f;
  }
};

void PerObject(benchmark::State& state, int n) {
  state.SetItemsProcessed(state.iterations() * n);
  // Total time divided by iterations times objects: 2000 frames of 1000 objects in 0.1 s come to
  // 50 ns each.
  state.counters["ns_per_object"] =
      benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunFrames(benchmark::State& state, bool colliders) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  engine::PointerRouter pointer;
  engine::PhysicsSystem physics;
  // Physics is attached in both variants, so the run without colliders still includes whatever an
  // attached but empty system costs per frame.
  physics.Attach(world, pointer);
  world.sceneBuilder = [n, colliders](engine::Scene& s) {
    // Rounding down and adding one makes the square grid large enough for all n: 1000 gives 32
    // columns, and object 33 lands at x = 3, z = 3.
    int side = static_cast<int>(std::sqrt(n)) + 1;
    for (int i = 0; i < n; ++i) {
      auto* go = s.CreateObject("o");
      go->transform.localPosition = {float(i % side) * 3.0f, 0, float(i / side) * 3.0f};
      auto* w = go->AddComponent<Walker>();
      // Spreads the walkers over the sine's cycle so that neighbours do not move in step.
      w->phase = float(i);
      if (!colliders) continue;
      go->AddComponent<engine::SphereCollider>()->isTrigger = true;
      if (i % 2 == 0) go->AddComponent<engine::Rigidbody>();
    }
  };
  world.LoadNow("Bench");
  // One frame of zero length runs before the timed loop, so first-frame work stays out of the
  // measurement.
  world.Step(0);
  for (auto _ : state) world.Step(1.0f / 60);
  PerObject(state, n);
}

void BM_FrameWithObjects(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same objects without colliders: what the engine costs before physics.
void BM_FrameWithoutPhysics(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FrameWithoutPhysics)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Bare>> items;
  for (int i = 0; i < n; ++i) {
    auto walker = std::make_unique<BareWalker>();
    walker->phase = float(i);  // as the objects' walkers start: sines of large phases cost more
    items.push_back(std::move(walker));
  }
  for (auto _ : state) {
    for (auto& it : items) it->Update(1.0f / 60);
    // Makes the compiler assume the positions are read, so it cannot drop the updates as unused.
    benchmark::ClobberMemory();
  }
  PerObject(state, n);
}
BENCHMARK(BM_BareVirtualUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
