/*
 * Forwards each GUI call to the one installed backend and keeps the list of clients that draw.
 * With no backend, calls that return a value hand back the input rectangle or toggle state, or
 * false for a button, and a window's body is not run. The backend pointer is not owned here.
 */
#include "platform/ui/Gui.h"

#include <algorithm>

#include "platform/core/LiveList.h"

namespace engine {
namespace {
Gui::Backend* backend = nullptr;
std::vector<GuiClient*>& Clients() { return LiveList<GuiClient>::Items(); }
}  // namespace

Rect Gui::Window(int id, Rect r, const std::string& title, const std::function<void()>& body) {
  return backend ? backend->Window(id, r, title, body) : r;
}
void Gui::BeginScrollView(Vector2& scroll) {
  if (backend) backend->BeginScrollView(scroll);
}
void Gui::EndScrollView() {
  if (backend) backend->EndScrollView();
}
void Gui::Label(const std::string& text, Color color) {
  if (backend) backend->Label(text, color);
}
bool Gui::Button(const std::string& text, const std::string& tooltip) {
  return backend && backend->Button(text, tooltip);
}
bool Gui::Toggle(bool value, const std::string& text, const std::string& tooltip) {
  return backend ? backend->Toggle(value, text, tooltip) : value;
}
void Gui::DragWindow(Rect titleBar) {
  if (backend) backend->DragWindow(titleBar);
}
void Gui::BeginHorizontal() {
  if (backend) backend->BeginHorizontal();
}
void Gui::EndHorizontal() {
  if (backend) backend->EndHorizontal();
}

void Gui::AddClient(GuiClient* client) { Clients().push_back(client); }
void Gui::RemoveClient(GuiClient* client) { std::erase(Clients(), client); }

void Gui::DrawClients() {
  // Iterates a copy, since OnGUI may change the list. The lookup before each call skips a client
  // removed earlier in this pass; one added waits for the next.
  auto snapshot = Clients();
  for (GuiClient* c : snapshot)
    if (std::find(Clients().begin(), Clients().end(), c) != Clients().end()) c->OnGUI();
}

void Gui::SetBackend(Backend* b) { backend = b; }
Gui::Backend* Gui::CurrentBackend() { return backend; }

}  // namespace engine
