// CPU cost of an idle menu in a live window: 10 s of the real "Menu" scene on the real clock, with the frame
// loop paced to the display's refresh and unpaced. Where the swap does not wait for the display (SDL's
// offscreen driver, Xvfb, some phones) the unpaced loop spins through frames nobody sees.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "GameClasses.h"
#include "platform/core/Log.h"
#include "platform/host/Application.h"
#include "platform/host/GameHost.h"
#include "platform/sdl/SdlApp.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);  // every thread: the GL driver draws on threads of its own
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Arguments: paced (0 or 1), OpenGL ES (0 or 1).
void BM_MenuTenSeconds(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEchoToStderr(false);
  auto assets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
  engine::sdl::SdlApp app;
  engine::sdl::WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  o.paced = state.range(0) != 0;
  o.gles = state.range(1) != 0;
  o.assetsDir = assets;
  std::string error;
  if (!app.Open(o, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::GameHost host({assets, std::filesystem::temp_directory_path() / "zarn-bench-menu", {}, std::nullopt}, InstallGame);
  host.world.LoadNow("Menu");
  for (auto _ : state) {
    int frames = 0;
    double cpu0 = CpuSeconds();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    app.Run([&](float dt) {
      host.Step(dt);
      ++frames;
      if (std::chrono::steady_clock::now() >= end) engine::Application::Quit();
    });
    engine::Application::quitRequested() = false;
    state.counters["cpu_s"] = CpuSeconds() - cpu0;
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_MenuTenSeconds)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"paced", "gles"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
