#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/sdl/DemoTown.h"

using namespace engine;

namespace {

// Opens a hidden window on the display there is, or on the offscreen driver when there is none.
class SdlAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept loaded for good, so leak reports about the driver's own allocations can be matched by name.
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetEchoToStderr(false);
    world.sceneBuilder = [](Scene&) {};
    world.LoadNow("Gameplay");
    demo::BuildTown(world, *world.LoadedScenes()[0]);
    world.Step(1.0f / 60);
    sdl::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
    std::string error;
    if (!app.Open(o, &error)) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override { Log::SetEchoToStderr(true); }

  // Screenshot pixel at reference coordinates (the window is at the reference size).
  SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    uint32_t v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    SDL_Color c;
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
  }

  World world;
  sdl::SdlApp app;
};

TEST_F(SdlAppTest, ScreenshotShowsSkyGroundShapesAndUi) {
  auto file = std::filesystem::temp_directory_path() / "zarn_sdl_test.png";
  std::string error;
  ASSERT_TRUE(app.Screenshot(file, &error)) << error;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  struct Probe {
    const char* what;
    int x, y;
    bool (*ok)(SDL_Color);
  };
  const Probe probes[] = {
      {"blue panel", 100, 60, [](SDL_Color c) { return c.b > 150 && c.r < 60; }},
      {"sky above the houses", 640, 5, [](SDL_Color c) { return c.b > c.r && c.b > 180; }},
      {"ground in front", 640, 700, [](SDL_Color c) { return c.g > c.r && c.g > c.b; }},
      {"red player", 640, 355, [](SDL_Color c) { return c.r > 120 && c.g < 80; }},
  };
  for (const Probe& p : probes) {
    SDL_Color c = PixelAt(s, p.x, p.y);
    EXPECT_TRUE(p.ok(c)) << p.what << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  SDL_FreeSurface(s);
}

TEST_F(SdlAppTest, ExtraBoxesShareTheirShapesDrawCall) {
  app.Present();
  int before = app.DrawCalls();
  demo::AddBoxes(world, *world.LoadedScenes()[0], 1000);
  world.Step(1.0f / 60);
  app.Present();
  EXPECT_EQ(app.DrawCalls(), before);
}

}  // namespace

// Mesa's GL drivers keep some allocations for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libX11\n";
}
