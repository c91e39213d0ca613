// On-screen debug console: collects every log line while enabled and lists it in a movable GUI window.
#pragma once
#include <deque>
#include <map>
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Gui.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace My {

class Console : public engine::Component, public engine::GuiClient {
 public:
  struct Log {
    std::string message;
    std::string stackTrace;
    engine::LogType type;
  };
  struct Label {
    std::string text;
    std::string tooltip;
  };

  Console();

  bool visibleByDefault = true;
  engine::KeyCode toggleKey = engine::KeyCode::BackQuote;
  // The newest lines only: a console that kept every line would grow for as long as the game runs.
  static constexpr size_t kMaxLogs = 1000;
  std::deque<Log> logs;
  engine::Vector2 scrollPosition;
  bool show = false;
  bool collapse = false;
  static const std::map<engine::LogType, engine::Color> logTypeColors;
  int margin = 20;
  engine::Rect windowRect;
  engine::Rect titleBarRect{0, 0, 10000, 20};
  Label clearLabel{"Clear", "Clear the contents of the console."};
  Label collapseLabel{"Collapse", "Hide repeated messages."};

  void OnShow() { show = !show; }
  void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
  void OnGUI() override;

  static void Describe(engine::ClassInfo<Console>& c) {
    c.Field("visibleByDefault", &Console::visibleByDefault).Field("toggleKey", &Console::toggleKey);
    c.Field("collapse", &Console::collapse).Field("margin", &Console::margin);
    c.Method("OnShow", &Console::OnShow);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void DrawWindow();
};

}  // namespace My
