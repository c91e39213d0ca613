#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/host/Application.h"
#include "platform/sdl/GlShader.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/DemoTown.h"

using namespace engine;

namespace {

enum class Context { Gl, Gles };

// Opens a hidden window with desktop GL on the display there is (the offscreen driver when there is none), or
// with OpenGL ES 3.0 on the offscreen driver (EGL, no display), as a phone draws.
class SdlAppTest : public ::testing::TestWithParam<Context> {
 protected:
  void SetUp() override {
    // Kept loaded for good, so leak reports about the driver's own allocations can be matched by name. EGL's
    // dispatcher stays with Mesa's: reloaded alone, it would hand a later ES request Mesa's old desktop API.
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    bool gles = GetParam() == Context::Gles;
    if (gles || !std::getenv("DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetEchoToStderr(false);
    world.sceneBuilder = [](Scene&) {};
    world.LoadNow("Gameplay");
    demo::BuildTown(world, *world.LoadedScenes()[0]);
    world.Step(1.0f / 60);
    sdl::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.gles = gles;
    o.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
    std::string error;
    if (!app.Open(o, &error)) GTEST_SKIP() << "no window: " << error;
    ASSERT_EQ(sdl::GlShader::ContextIsEs(), gles);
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

TEST_P(SdlAppTest, ScreenshotShowsSkyGroundShapesAndUi) {
  // A file of this run's own: the GL and GLES cases run side by side.
  auto file = std::filesystem::temp_directory_path() /
              ("zarn_sdl_test_" + std::to_string(::getpid()) + (GetParam() == Context::Gles ? "_gles" : "_gl") + ".png");
  std::string error;
  ASSERT_TRUE(app.Screenshot(file, &error)) << error;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  std::filesystem::remove(file);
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

// A box held up between the sun and a patch of ground darkens the patch, which keeps its own colour.
TEST_P(SdlAppTest, TheSunCastsShadowsOnTheGround) {
  const Vector2 spot{300, 660};
  auto shot = [&](const char* name) {
    auto file = std::filesystem::temp_directory_path() / ("zarn_sdl_shadow_" + std::to_string(::getpid()) + name +
                                                          (GetParam() == Context::Gles ? "_gles" : "_gl") + ".png");
    std::string error;
    EXPECT_TRUE(app.Screenshot(file, &error)) << error;
    SDL_Surface* s = IMG_Load(file.string().c_str());
    SDL_Color c = s ? PixelAt(s, int(spot.x), int(spot.y)) : SDL_Color{};
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
    return c;
  };
  // Light from the side, so the box is not also between the camera and the patch.
  world.FindByPath("Sun")->transform.localRotation = Quaternion::Euler(50, 90, 0);
  SDL_Color open = shot("open");
  Vector3 eye, ray;
  Camera::current()->ScreenPointToRay(spot, eye, ray);
  Vector3 ground = eye + ray * (-eye.y / ray.y);
  Vector3 toSun = -Light::current()->transform().forward();
  demo::Shape(*world.LoadedScenes()[0], "Awning", Shape::Box, ground + toSun * 4, {2.5f, 0.2f, 2.5f}, {1, 0, 0, 1});
  world.Place(*world.FindByPath("Awning"));
  world.Step(1.0f / 60);
  SDL_Color shaded = shot("shaded");
  EXPECT_LT(shaded.g, open.g * 0.75) << "open " << int(open.g) << ", under the box " << int(shaded.g);
  EXPECT_GT(shaded.g, shaded.r) << "the ground itself, not the box in front of it";
}

// A room loaded on top of the town, seen by a camera that draws its own scene only: the town's ground is gone
// from under the room's one box, which its own light (a red one) lights.
TEST_P(SdlAppTest, ACameraOfItsOwnSceneLeavesTheTownOut) {
  world.sceneBuilder = [](Scene& s) {
    GameObject* cam = s.CreateObject("Room Camera");
    cam->transform.localPosition = {0, 6, -14};
    cam->transform.localRotation = Quaternion::Euler(20, 0, 0);
    auto* c = cam->AddComponent<Camera>();
    c->depth = 1;
    c->ownSceneOnly = true;
    c->backgroundColor = {0, 0, 0.5f, 1};
    GameObject* lamp = s.CreateObject("Room Light");
    lamp->transform.localRotation = Quaternion::Euler(50, 0, 0);
    lamp->AddComponent<Light>()->color = {1, 0, 0, 1};
    demo::Shape(s, "Table", Shape::Box, {0, 1, 0}, {2, 2, 2}, {1, 1, 1, 1});
  };
  world.RequestLoad("Room", true, std::make_shared<AsyncOperation>());
  world.Step(1.0f / 60);
  auto file = std::filesystem::temp_directory_path() /
              ("zarn_sdl_room_" + std::to_string(::getpid()) + (GetParam() == Context::Gles ? "_gles" : "_gl") + ".png");
  std::string error;
  ASSERT_TRUE(app.Screenshot(file, &error)) << error;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  SDL_Color ground = PixelAt(s, 640, 700), table = PixelAt(s, 640, 400);
  SDL_FreeSurface(s);
  std::filesystem::remove(file);
  EXPECT_TRUE(ground.b > ground.g && ground.b > ground.r) << "the room's sky, not the town's ground: " << int(ground.r) << "," << int(ground.g) << "," << int(ground.b);
  EXPECT_GT(table.r, 2 * table.g) << "the room's red light: " << int(table.r) << "," << int(table.g) << "," << int(table.b);
}

TEST_P(SdlAppTest, ExtraBoxesShareTheirShapesDrawCall) {
  app.Present();
  int before = app.DrawCalls();
  demo::AddBoxes(world, *world.LoadedScenes()[0], 1000);
  // A caster moves too, so this frame draws its shadow map again, as the first did.
  world.FindByPath("Player")->transform.localPosition += Vector3{0.5f, 0, 0};
  world.Step(1.0f / 60);
  app.Present();
  EXPECT_EQ(app.DrawCalls(), before);
}

// The shadow map is drawn again only when something in it moved: a caster, or the light.
TEST_P(SdlAppTest, AStillFrameKeepsItsShadowMap) {
  app.Present();
  const int drawn = app.DrawCalls();
  world.Step(1.0f / 60);
  app.Present();
  const int kept = app.DrawCalls();
  EXPECT_LT(kept, drawn);
  world.FindByPath("Player")->transform.localPosition += Vector3{0.5f, 0, 0};
  world.Step(1.0f / 60);
  app.Present();
  EXPECT_EQ(app.DrawCalls(), drawn);
  world.FindByPath("Sun")->transform.localRotation = Quaternion::Euler(55, -30, 0);
  world.Step(1.0f / 60);
  app.Present();
  EXPECT_EQ(app.DrawCalls(), drawn);
  app.Present();
  EXPECT_EQ(app.DrawCalls(), kept);
}

// Nothing of the 3D view is drawn under a panel of opaque plain colour over the whole window; a see-through panel,
// or one that leaves an edge open, lets it show.
TEST_P(SdlAppTest, AnOpaquePanelOverTheWholeWindowLeavesThe3DViewUndrawn) {
  app.Present();
  app.Present();
  const int still = app.DrawCalls();
  struct Case {
    const char* what;
    Rect rect;
    float alpha;
    bool hidden;
  };
  const Case cases[] = {
      {"opaque over the whole window", {0, 0, 1280, 720}, 1, true},
      {"see-through", {0, 0, 1280, 720}, 0.5f, false},
      {"an edge left open", {0, 0, 1280, 719}, 1, false},
  };
  GameObject* canvas = world.FindByPath("Canvas");
  for (const Case& c : cases) {
    GameObject* panel = demo::Ui(*world.LoadedScenes()[0], canvas, "Cover", c.rect);
    panel->AddComponent<Image>()->color = {0.2f, 0.7f, 0.3f, c.alpha};
    world.Step(1.0f / 60);
    app.Present();
    // The cover adds at most one draw of the UI; the 3D view's own are more than that.
    EXPECT_EQ(app.DrawCalls() < still, c.hidden) << c.what << ": " << app.DrawCalls() << " draws, " << still << " without it";
    panel->SetActive(false);
  }
}

// Each glyph's place in the atlas holds its pixels, also once the atlas has filled and grown.
TEST_P(SdlAppTest, GlyphsKeepTheirPixelsAsTheAtlasFillsAndGrows) {
  sdl::GlyphAtlas atlas(std::filesystem::path(ZARN_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf");
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  auto inked = [&](const sdl::GlyphAtlas::Glyph& g) {
    if (g.width <= 0 || g.u1 > 1 || g.v1 > 1) return false;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.texture(), 0);
    const float side = g.width / (g.u1 - g.u0);
    std::vector<uint8_t> px(size_t(g.width) * g.height * 4);
    glReadPixels(int(std::lround(g.u0 * side)), int(std::lround(g.v0 * side)), g.width, g.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4)
      if (px[i] > 0) return true;
    return false;
  };
  // Large Latin and Arabic letters, more than the first atlas has room for.
  std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (char32_t c = 0x627; c <= 0x64A; ++c)
    if (c < 0x63B || c > 0x640) letters += c;
  for (char32_t c = 0xC0; c <= 0xFF; ++c) letters += c;
  for (char32_t c : letters) EXPECT_TRUE(inked(atlas.Get(128, c))) << "U+" << std::hex << int(c);
  EXPECT_TRUE(inked(atlas.Get(128, U'A'))) << "the first letter, after the atlas grew";
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
}

// The offscreen driver's swap never waits; the loop still keeps to the display's rate (60 Hz when unknown).
TEST_P(SdlAppTest, FramesKeepToTheDisplaysRefresh) {
  EXPECT_NEAR(app.framePeriod(), 1.0 / 60, 1e-9);
  int frames = 0;
  auto start = std::chrono::steady_clock::now();
  app.Run([&](float) {
    ++frames;
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(250)) Application::Quit();
  });
  Application::quitRequested() = false;
  EXPECT_LE(frames, 0.25 * 60 + 2);
}

// Away from the screen nothing is stepped; back, the first frame does not make up for the time away.
TEST_P(SdlAppTest, BackgroundStopsFramesUntilTheForeground) {
  std::vector<std::string> seen;
  app.SetLifecycle({[&] { seen.push_back("background"); }, [&] { seen.push_back("foreground"); }});
  std::thread comesBack;
  float dtAfter = -1;
  app.Run([&](float dt) {
    seen.push_back("frame");
    if (seen.size() == 3) {
      SDL_Event e{};
      e.type = SDL_APP_WILLENTERBACKGROUND;
      SDL_PushEvent(&e);
      comesBack = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event back{};
        back.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&back);
      });
    }
    if (seen.size() == 6) {
      dtAfter = dt;
      Application::Quit();
    }
  });
  comesBack.join();
  Application::quitRequested() = false;
  EXPECT_EQ(seen, (std::vector<std::string>{"frame", "frame", "frame", "background", "foreground", "frame"}));
  EXPECT_LT(dtAfter, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Contexts, SdlAppTest, ::testing::Values(Context::Gl, Context::Gles),
                         [](const auto& info) { return info.param == Context::Gl ? "Gl" : "Gles"; });

}  // namespace

// Mesa's GL drivers keep some allocations for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libX11\n";
}
