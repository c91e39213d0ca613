// The game's window: SDL2 with an OpenGL 3.3 core or OpenGL ES 3.0 context, the paced frame loop, the app's
// lifecycle (background and foreground), drawing, sound and input.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/DesktopInput.h"

struct SDL_Window;

namespace engine::sdl {

class SceneRenderer;
class UiRenderer;
class ImGuiLayer;
class SoundOutput;

struct WindowOptions {
  int width = 1280, height = 720;
  bool hidden = false;
  bool vsync = true;
  bool gles = false;   // an OpenGL ES 3.0 context instead of desktop GL 3.3 core
  bool paced = true;   // frames at most at the display's refresh, whether or not the swap waits for it
  std::filesystem::path assetsDir = "assets";  // the font is read from <assetsDir>/fonts
};

// What the game does when the app leaves the screen (a phone's home button, a minimised window) and comes back.
struct Lifecycle {
  std::function<void()> background, foreground;
};

class SdlApp {
 public:
  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // False with a reason when there is no display, no such GL context or no font.
  bool Open(const WindowOptions& options, std::string* error);
  // Polls input, calls `step` with the real frame time (at most 0.1 s after a stall), plays sound, draws and
  // presents, then waits out the rest of the display's frame; until the window is closed or the game quits.
  // In the background nothing is stepped or drawn and the loop sleeps until an event comes.
  void Run(const std::function<void(float dt)>& step);
  void SetLifecycle(Lifecycle l) { lifecycle = std::move(l); }
  bool inBackground() const { return background; }
  // Seconds per frame the loop keeps to: the display's refresh, 60 Hz when it is not known.
  double framePeriod() const { return period; }
  // Draws the current state of the world into a PNG of the window's size.
  bool Screenshot(const std::filesystem::path& png, std::string* error);

  // The parts of one frame, for callers that run the clock themselves.
  void PollEvents();
  void UpdateSound();
  void Present();
  // Draw calls of the last drawn frame (3D and UI; the debug GUI not counted).
  int DrawCalls() const;

 private:
  void DrawFrame(int width, int height);
  void ToggleFullScreen();
  // Returns true when the event was one of the app's lifecycle.
  bool HandleLifecycle(const SDL_Event& e);
  void SetBackground(bool on);
  void Close();

  SDL_Window* window = nullptr;
  void* glContext = nullptr;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<ImGuiLayer> gui;
  std::unique_ptr<SoundOutput> sound;
  DesktopInput input;
  Lifecycle lifecycle;
  bool background = false;
  bool paced = true;
  double period = 1.0 / 60;
};

}  // namespace engine::sdl
