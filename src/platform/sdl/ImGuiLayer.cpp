/*
 * Puts the Gui interface on ImGui: the constructor registers this object as the backend, and Draw
 * opens a frame, lets the clients call back into the widget methods, then renders. Windows and
 * scroll views remember what they last reported, to tell a change by the caller from one by the
 * user. NextItem runs before each widget to keep horizontal rows on one line.
 */
#include "platform/sdl/ImGuiLayer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/sdl/GlShader.h"

namespace engine::sdl {

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No settings file: window layout is not kept between runs.
  io.IniFilename = nullptr;
  // Windows move by their title bar only, as the console's drag area asks.
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init(GlShader::ContextIsEs() ? "#version 300 es" : "#version 330 core");
  Gui::SetBackend(this);
}

ImGuiLayer::~ImGuiLayer() {
  // Detached first, so Gui no longer points here while the backends and then their context go
  // down.
  Gui::SetBackend(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// ImGui sees every event, but only mouse events are ever reported as taken; keys and touches go on
// to the game.
bool ImGuiLayer::Handle(const SDL_Event& e) {
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                 e.type == SDL_MOUSEWHEEL;
  return pointer && io.WantCaptureMouse;
}

void ImGuiLayer::Draw() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  Gui::DrawClients();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

Rect ImGuiLayer::Window(int id, Rect r, const std::string& title, const std::function<void()>& body) {
  auto it = reported.find(id);
  // A caller that passes back the returned rectangle leaves the user's drag alone: moved from x 10
  // to 50, the window reports 50, gets 50 and is not repositioned. Another value moves it.
  if (it == reported.end() || !(it->second == r)) {
    ImGui::SetNextWindowPos({r.x, r.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({r.width, r.height}, ImGuiCond_Always);
  }
  // ImGui takes the identity from the part after ###, so a title can change without making a new
  // window.
  ImGui::Begin((title + "###" + std::to_string(id)).c_str(), nullptr, ImGuiWindowFlags_NoCollapse);
  body();
  ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  ImGui::End();
  Rect now{pos.x, pos.y, size.x, size.y};
  reported[id] = now;
  return now;
}

void ImGuiLayer::BeginScrollView(Vector2& scroll) {
  NextItem();
  // Leaves one row below the list for the controls that follow it.
  ImGui::BeginChild("scroll", {0, -ImGui::GetFrameHeightWithSpacing()}, false, ImGuiWindowFlags_HorizontalScrollbar);
  size_t depth = scrolls.size();
  // Slots go by nesting depth; a new one starts at -1, which no ordinary scroll position equals,
  // so the caller's value is applied.
  if (scrollReported.size() <= depth) scrollReported.resize(depth + 1, {-1, -1});
  if (!(scrollReported[depth] == scroll)) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  }
  // The address is kept until EndScrollView writes through it, so the caller's vector must live
  // that long.
  scrolls.push_back(&scroll);
}

void ImGuiLayer::EndScrollView() {
  if (scrolls.empty()) return;
  Vector2* scroll = scrolls.back();
  *scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  scrolls.pop_back();
  // After the pop, the stack's size is this view's own depth.
  scrollReported[scrolls.size()] = *scroll;
  ImGui::EndChild();
}

void ImGuiLayer::Label(const std::string& text, Color c) {
  NextItem();
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{c.r, c.g, c.b, c.a});
  ImGui::PushTextWrapPos(0);
  // Unformatted, so a percent sign in the text is printed as it is.
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

bool ImGuiLayer::Button(const std::string& text, const std::string& tooltip) {
  NextItem();
  bool clicked = ImGui::Button(text.c_str());
  Tooltip(tooltip);
  return clicked;
}

bool ImGuiLayer::Toggle(bool value, const std::string& text, const std::string& tooltip) {
  NextItem();
  ImGui::Checkbox(text.c_str(), &value);
  Tooltip(tooltip);
  return value;
}

// ImGui windows already move by their title bar (see the constructor).
void ImGuiLayer::DragWindow(Rect) {}

void ImGuiLayer::BeginHorizontal() { rowItems = 0; }
void ImGuiLayer::EndHorizontal() { rowItems = -1; }

void ImGuiLayer::NextItem() {
  // The first item of a row starts its line; those after it join it.
  if (rowItems > 0) ImGui::SameLine();
  if (rowItems >= 0) ++rowItems;
}

void ImGuiLayer::Tooltip(const std::string& tooltip) {
  // Asks about the last item submitted, so call it straight after the widget.
  if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip.c_str());
}

}  // namespace engine::sdl
