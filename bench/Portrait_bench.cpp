// One speaker portrait per frame: posing the rig (bones, slots, the placed quads) and drawing it in the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/content/EngineClasses.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/portrait/SkeletonGraphic.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// A world with a canvas and, when asked, the dialogue's portrait playing an expression.
struct PortraitWorld {
  engine::World world;
  // Stays null without the portrait, so only a world built with true may use it.
  engine::SkeletonGraphic* widget = nullptr;

  explicit PortraitWorld(bool withPortrait) {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterEngineClasses();
    world.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
    // An empty builder leaves the scene bare, so the canvas and portrait made below are all this
    // code adds to it.
    world.sceneBuilder = [](engine::Scene&) {};
    world.LoadNow("Bench");
    auto* canvas = Make("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    if (!withPortrait) return;
    auto* portrait = Make("Portrait", canvas);
    portrait->AddComponent<engine::RectTransform>()->anchoredPosition = {-400, 340};
    portrait->transform.localScale = {0.3f, 0.3f, 0.3f};
    widget = portrait->AddComponent<engine::SkeletonGraphic>();
    // Keep the order: the asset is assigned, Initialize runs, and only then is the animation state
    // used.
    widget->skeletonDataAsset = engine::Resources::Load<engine::SkeletonData>("darvikIstade_SkeletonData");
    widget->Initialize(true);
    widget->GetAnimationState().SetAnimation(1, "idle-khande", true);  // playing, so every frame poses anew
  }
  // Needs a loaded scene, since it creates the object in the first one; the constructor therefore
  // calls LoadNow before it.
  engine::GameObject* Make(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = world.LoadedScenes()[0]->CreateObject(name);
    if (parent) go->transform.SetParent(&parent->transform, false);
    world.Place(*go);
    return go;
  }
};

void BM_PortraitPose(benchmark::State& state) {
  PortraitWorld w(true);
  // Reused across frames, so its capacity carries over; after the loop it still holds the last
  // frame's quads for the counter.
  std::vector<engine::PortraitQuad> quads;
  for (auto _ : state) {
    w.world.Step(1.0f / 60);
    engine::Canvas::ForceUpdateCanvases();
    w.widget->Quads(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = double(quads.size());
}
BENCHMARK(BM_PortraitPose)->Unit(benchmark::kMicrosecond);

// Arg 0: the empty canvas; arg 1: with the portrait. The difference is what the portrait costs a frame.
void BM_PortraitWindowFrame(benchmark::State& state) {
  // Must come before Open. The final 0 keeps a video driver that the environment already names.
  if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::sdl::SdlApp app;
  engine::sdl::WindowOptions o;
  o.hidden = true;
  // With vsync on, the samples could measure the wait for the display instead of the frame's work.
  o.vsync = false;
  o.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
  std::string error;
  if (!app.Open(o, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Declared after app, so the world is destroyed first, while the window still exists.
  PortraitWorld w(state.range(0) == 1);
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    w.world.Step(1.0f / 60);
    app.Present();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // Puts the median in place without a full sort: five samples use index 2, and four also use
  // index 2, the upper of the middle pair. A median keeps a few slow frames from shifting the
  // figure as they would a mean.
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["draw_calls"] = app.DrawCalls();
}
BENCHMARK(BM_PortraitWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
