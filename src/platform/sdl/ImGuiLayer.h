// The debug GUI on Dear ImGui: one frame per window frame, in which every GUI client draws.
#pragma once
#include <map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/ui/Gui.h"

namespace engine::sdl {

class ImGuiLayer : public Gui::Backend {
 public:
  ImGuiLayer(SDL_Window* window, void* glContext);
  ~ImGuiLayer() override;
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // True when the GUI takes this event (the pointer is over one of its windows).
  bool Handle(const SDL_Event& e);
  // Runs the clients and draws their windows into the bound framebuffer.
  void Draw();

  Rect Window(int id, Rect r, const std::string& title, const std::function<void()>& body) override;
  void BeginScrollView(Vector2& scroll) override;
  void EndScrollView() override;
  void Label(const std::string& text, Color color) override;
  bool Button(const std::string& text, const std::string& tooltip) override;
  bool Toggle(bool value, const std::string& text, const std::string& tooltip) override;
  void DragWindow(Rect titleBar) override;
  void BeginHorizontal() override;
  void EndHorizontal() override;

 private:
  void NextItem();
  void Tooltip(const std::string& tooltip);
  // Where each window was last reported; a different rectangle from the caller means it moved the window.
  std::map<int, Rect> reported;
  std::vector<Vector2*> scrolls;
  std::vector<Vector2> scrollReported;
  int rowItems = -1;  // items so far in the open horizontal row; -1 outside a row
};

}  // namespace engine::sdl
