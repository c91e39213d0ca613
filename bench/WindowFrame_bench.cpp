// Frame time of the window backend: the dressed town plus 1,000 extra boxes at 1280x720, drawn and presented,
// on desktop OpenGL 3.3 and on OpenGL ES 3.0 (SDL's offscreen driver when there is no display); beside it, in the
// same run, its floor: a bare instanced draw of as many boxes as the town has shapes, in the same window.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "GameClasses.h"
#include "platform/host/GameHost.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/DemoTown.h"
#include "platform/sdl/GlShader.h"
#include "platform/sdl/ShapeMeshes.h"
#include "platform/view/Renderer.h"

namespace {

const char* kBareVertex = R"(layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
out vec4 tint;
void main() {
  tint = color;
  gl_Position = model * vec4(position, 1.0);
})";
const char* kBareFragment = R"(in vec4 tint;
out vec4 fragColor;
void main() { fragColor = tint; })";

// The town of the arguments (extra boxes, OpenGL ES) in an open window, or a skip with the reason.
struct TownWindow {
  engine::GameHost host{{std::filesystem::path(ZARN_SOURCE_DIR) / "assets",
                         std::filesystem::temp_directory_path() / "zarn-bench-window", {}, std::nullopt},
                        InstallGame};
  engine::sdl::SdlApp app;
  bool open = false;

  explicit TownWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEchoToStderr(false);
    host.world.LoadNow("Gameplay");
    demo::AddBoxes(host.world, *host.world.LoadedScenes()[0], static_cast<int>(state.range(0)));
    engine::sdl::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.gles = state.range(1) != 0;
    o.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
    std::string error;
    open = app.Open(o, &error);
    if (!open) state.SkipWithError(error.c_str());
  }
};

// Times `frame` once per iteration and reports the median. The benchmarks run for wall time: a software GL
// driver draws on threads of its own, so this thread's CPU time would stretch each run many times over.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["shapes"] = double(engine::Renderer::allRenderers().size());
}

void BM_TownFrame(benchmark::State& state) {
  TownWindow town(state);
  if (!town.open) return;
  TimeFrames(state, [&] {
    town.app.PollEvents();
    town.host.world.Step(1.0f / 60);
    town.app.Present();
  });
  state.counters["draw_calls"] = town.app.DrawCalls();
}

// One box per shape of the town, in a grid over the screen, one instanced call, presented.
void BM_BareInstancedDraw(benchmark::State& state) {
  TownWindow town(state);
  if (!town.open) return;
  const size_t shapes = engine::Renderer::allRenderers().size();
  const int side = static_cast<int>(std::ceil(std::sqrt(double(shapes))));
  const float cell = 2.0f / side;
  std::vector<engine::sdl::ShapeMeshes::Instance> boxes;
  for (size_t i = 0; i < shapes; ++i) {
    engine::Vector3 at{-1 + cell * (float(i % side) + 0.5f), -1 + cell * (float(i / side) + 0.5f), 0};
    boxes.push_back({engine::sdl::Mat4::TRS(at, engine::Quaternion::Euler(30, 40, 0), engine::Vector3::One() * cell * 0.6f),
                     {0.8f, 0.5f, 0.3f, 1}});
  }
  engine::sdl::GlShader shader(kBareVertex, kBareFragment);
  engine::sdl::ShapeMeshes meshes;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  TimeFrames(state, [&] {
    glViewport(0, 0, 1280, 720);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    shader.Use();
    meshes.Draw(static_cast<int>(engine::Shape::Box), boxes);
    SDL_GL_SwapWindow(window);
  });
}

BENCHMARK(BM_TownFrame)
    ->ArgsProduct({{0, 1000}, {0, 1}})
    ->ArgNames({"boxes", "gles"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
BENCHMARK(BM_BareInstancedDraw)
    ->ArgsProduct({{0, 1000}, {0, 1}})
    ->ArgNames({"boxes", "gles"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();

}  // namespace
