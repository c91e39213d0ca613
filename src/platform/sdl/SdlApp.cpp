#include "platform/sdl/SdlApp.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/host/Application.h"
#include "platform/core/Log.h"
#include "platform/view/Screen.h"
#include "platform/core/World.h"
#include "platform/sdl/ImGuiLayer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/SoundOutput.h"
#include "platform/sdl/UiRenderer.h"

namespace engine::sdl {
namespace {
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The display's refresh in seconds per frame; 60 Hz when the driver does not say.
double RefreshPeriod(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 1.0 / 60;
  return 1.0 / mode.refresh_rate;
}

void RequestContext(bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

// Content is read through SDL from the start, so the game can load while the window opens.
SdlApp::SdlApp() { SdlFiles::Route(); }
SdlApp::~SdlApp() { Close(); }

bool SdlApp::Open(const WindowOptions& o, std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error, std::string("no display: ") + SDL_GetError());
  RequestContext(o.gles);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window = SDL_CreateWindow("Zarn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window) return Fail(error, std::string("no window: ") + SDL_GetError());
  glContext = SDL_GL_CreateContext(window);
  const char* kind = o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  if (!glContext) return Fail(error, std::string("no ") + kind + " context: " + SDL_GetError());
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  paced = o.paced;
  period = RefreshPeriod(window);
  IMG_Init(IMG_INIT_PNG);
  try {
    scene = std::make_unique<SceneRenderer>();
    ui = std::make_unique<UiRenderer>(o.assetsDir / "fonts" / "DejaVuSans.ttf");
  } catch (const std::exception& e) {
    return Fail(error, e.what());
  }
  gui = std::make_unique<ImGuiLayer>(window, glContext);
  Application::urlOpener() = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open " + url + ": " + SDL_GetError());
  };
  return true;
}

void SdlApp::Close() {
  Application::urlOpener() = nullptr;
  SdlFiles::Unroute();
  sound.reset();
  gui.reset();
  ui.reset();
  scene.reset();
  if (glContext) SDL_GL_DeleteContext(glContext);
  if (window) SDL_DestroyWindow(window);
  glContext = nullptr;
  window = nullptr;
  SDL_Quit();
}

void SdlApp::ToggleFullScreen() {
  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlApp::PollEvents() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      Application::Quit();
      continue;
    }
    if (HandleLifecycle(e)) continue;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
    if (gui->Handle(e)) continue;
    input.Handle(e, w, h);
  }
  input.ApplyKeyboardStick();
}

bool SdlApp::HandleLifecycle(const SDL_Event& e) {
  // A phone says it is going away before it does (the store must be flushed then, the process may not come
  // back); a desktop window minimised is the same for the game.
  bool minimised = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED;
  bool restored = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED;
  if (e.type == SDL_APP_WILLENTERBACKGROUND || minimised) SetBackground(true);
  else if (e.type == SDL_APP_DIDENTERFOREGROUND || restored) SetBackground(false);
  else return e.type == SDL_APP_DIDENTERBACKGROUND || e.type == SDL_APP_WILLENTERFOREGROUND;
  return true;
}

void SdlApp::SetBackground(bool on) {
  if (on == background) return;
  background = on;
  if (sound) sound->SetPaused(on);
  const auto& hook = on ? lifecycle.background : lifecycle.foreground;
  if (hook) hook();
}

void SdlApp::UpdateSound() {
  if (sound) sound->Update();
}

void SdlApp::DrawFrame(int width, int height) {
  Screen::SetSize(width, height);
  bool covered = ui->Layout();
  World* world = World::Current();
  if (world && !covered) {
    scene->Draw(*world, width, height);
  } else {
    scene->lastDrawCalls = 0;
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ui->Draw(width, height);
  gui->Draw();
}

void SdlApp::Present() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawFrame(w, h);
  SDL_GL_SwapWindow(window);
  // The first frame does not wait for the sound device; sounds asked for before it start a frame later.
  if (!sound) sound = std::make_unique<SoundOutput>();
}

int SdlApp::DrawCalls() const { return scene->lastDrawCalls + ui->lastDrawCalls; }

void SdlApp::Run(const std::function<void(float)>& step) {
  using Clock = std::chrono::steady_clock;
  const auto framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
  auto last = Clock::now();
  while (!Application::quitRequested()) {
    PollEvents();
    if (Application::quitRequested()) break;
    if (background) {
      // Nothing moves while away: no frames, so game time, sequences and sounds stand still.
      SDL_WaitEvent(nullptr);
      last = Clock::now();
      continue;
    }
    auto now = Clock::now();
    float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    step(dt);
    UpdateSound();
    Present();
    // A swap that waited for the display leaves nothing to wait; one that did not (offscreen, some phones)
    // would otherwise spin through frames nobody sees.
    if (paced && Clock::now() - now < framePeriod) std::this_thread::sleep_until(now + framePeriod);
  }
}

bool SdlApp::Screenshot(const std::filesystem::path& png, std::string* error) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  // An offscreen target: a hidden or covered window's own buffer need not hold its pixels.
  GLuint fbo = 0, rb[2] = {};
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(2, rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  DrawFrame(w, h);
  std::vector<unsigned char> pixels(size_t(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(2, rb);
  // GL rows run bottom up; PNG rows top down.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(&pixels[size_t(h - 1 - y) * w * 4], size_t(w) * 4, &flipped[size_t(y) * w * 4]);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  bool ok = s && IMG_SavePNG(s, png.string().c_str()) == 0;
  if (!ok) Fail(error, "cannot write \"" + png.string() + "\": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine::sdl
