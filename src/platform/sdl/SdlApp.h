// The game's window: SDL2 with an OpenGL 3.3 core context, the frame loop, drawing, sound and input.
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
  std::filesystem::path assetsDir = "assets";  // the font is read from <assetsDir>/fonts
};

class SdlApp {
 public:
  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // False with a reason when there is no display, no OpenGL 3.3 core context or no font.
  bool Open(const WindowOptions& options, std::string* error);
  // Polls input, calls `step` with the real frame time (at most 0.1 s after a stall), plays sound, draws and
  // presents; until the window is closed or the game quits.
  void Run(const std::function<void(float dt)>& step);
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
  void Close();

  SDL_Window* window = nullptr;
  void* glContext = nullptr;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<ImGuiLayer> gui;
  std::unique_ptr<SoundOutput> sound;
  DesktopInput input;
};

}  // namespace engine::sdl
