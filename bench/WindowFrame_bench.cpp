// Frame time of the window backend: the dressed town plus 1,000 extra boxes at 1280x720, drawn and presented,
// on desktop OpenGL 3.3 and on OpenGL ES 3.0 (SDL's offscreen driver when there is no display).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "GameClasses.h"
#include "platform/host/GameHost.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/DemoTown.h"

namespace {

void BM_TownFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEchoToStderr(false);
  // The real town from its scene file, with the game's classes and a throwaway store.
  auto data = std::filesystem::temp_directory_path() / "zarn-bench-window";
  engine::GameHost host({std::filesystem::path(ZARN_SOURCE_DIR) / "assets", data, {}, std::nullopt}, InstallGame);
  engine::World& world = host.world;
  world.LoadNow("Gameplay");
  demo::AddBoxes(world, *world.LoadedScenes()[0], static_cast<int>(state.range(0)));
  engine::sdl::SdlApp app;
  engine::sdl::WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  o.gles = state.range(1) != 0;
  o.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
  std::string error;
  if (!app.Open(o, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    app.PollEvents();
    world.Step(1.0f / 60);
    app.Present();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["draw_calls"] = app.DrawCalls();
}
BENCHMARK(BM_TownFrame)
    ->ArgsProduct({{0, 1000}, {0, 1}})
    ->ArgNames({"boxes", "gles"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace
