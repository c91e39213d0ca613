// Immediate-mode debug GUI: the calls components make while drawing, and the registry of those that draw.
// The window backend supplies the drawing; headless there is none and no client is ever called.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

// Something that draws debug GUI once a frame, inside the backend's GUI pass.
class GuiClient {
 public:
  virtual void OnGUI() = 0;

 protected:
  ~GuiClient() = default;
};

class Gui {
 public:
  // What a backend draws with; every rectangle is in window pixels.
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual Rect Window(int id, Rect r, const std::string& title, const std::function<void()>& body) = 0;
    virtual void BeginScrollView(Vector2& scroll) = 0;
    virtual void EndScrollView() = 0;
    virtual void Label(const std::string& text, Color color) = 0;
    virtual bool Button(const std::string& text, const std::string& tooltip) = 0;
    virtual bool Toggle(bool value, const std::string& text, const std::string& tooltip) = 0;
    virtual void DragWindow(Rect titleBar) = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
  };

  // Returns the window's rectangle after this frame's moves.
  static Rect Window(int id, Rect r, const std::string& title, const std::function<void()>& body);
  static void BeginScrollView(Vector2& scroll);
  static void EndScrollView();
  static void Label(const std::string& text, Color color = {});
  static bool Button(const std::string& text, const std::string& tooltip = {});
  static bool Toggle(bool value, const std::string& text, const std::string& tooltip = {});
  static void DragWindow(Rect titleBar);
  static void BeginHorizontal();
  static void EndHorizontal();

  static void AddClient(GuiClient* client);
  static void RemoveClient(GuiClient* client);
  // Called by the backend inside its GUI frame; clients added or removed meanwhile count from the next pass.
  static void DrawClients();

  static void SetBackend(Backend* backend);
  static Backend* CurrentBackend();
};

}  // namespace engine
