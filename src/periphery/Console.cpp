/*
 * Keeps a bounded list of log lines and draws it as a window. While the component is enabled, the
 * log stream feeds HandleLog and the GUI calls OnGUI, whether or not the window is shown. `show`
 * decides only about drawing, so lines gather while it is hidden.
 */
#include "periphery/Console.h"

#include "platform/core/GameObject.h"
#include "platform/view/Screen.h"
#include "platform/core/World.h"

namespace My {

using engine::Color;
using engine::LogType;

const std::map<LogType, Color> Console::logTypeColors = {
    {LogType::Error, {1, 0, 0, 1}},
    {LogType::Assert, {1, 1, 1, 1}},
    {LogType::Warning, {1, 0.92156863f, 0.015686275f, 1}},
    {LogType::Log, {1, 1, 1, 1}},
    {LogType::Exception, {1, 0, 0, 1}},
};

// A margin of 20 on a 1280 by 720 screen gives a window at (20, 20) sized 1240 by 680.
Console::Console() {
  auto m = static_cast<float>(margin);
  windowRect = {m, m, engine::Screen::width() - 2 * m, engine::Screen::height() - 2 * m};
}

void Console::Awake() { engine::World::Get().KeepAcrossLoads(gameObject()); }

void Console::Start() {
  engine::World::Get().KeepAcrossLoads(gameObject());
  // OnShow toggles, so this opens the window only because `show` starts out false.
  if (visibleByDefault) OnShow();
}

void Console::OnEnable() {
  engine::Log::Stream().Add(this, [this](const std::string& m, const std::string& st, LogType t) { HandleLog(m, st, t); });
  engine::Gui::AddClient(this);
}

void Console::OnDisable() {
  engine::Log::Stream().Remove(this);
  engine::Gui::RemoveClient(this);
}

void Console::Update() {
  if (engine::Input::GetKeyDown(toggleKey)) {
    show = !show;
    // Cleared on opening as well as on closing: a window opened by key starts empty.
    logs.clear();
  }
}

void Console::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
  logs.push_back({message, stackTrace, type});
  if (logs.size() > kMaxLogs) logs.pop_front();
}

void Console::OnGUI() {
  if (!show) return;
  // The returned rectangle is kept, so a dragged window stays where it was put.
  windowRect = engine::Gui::Window(123456, windowRect, "Console", [this] { DrawWindow(); });
}

void Console::DrawWindow() {
  engine::Gui::BeginScrollView(scrollPosition);
  for (size_t i = 0; i < logs.size(); ++i) {
    // Compares neighbours by message alone, ignoring the stack trace: A, A, B, A is listed as A,
    // B, A.
    if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
    engine::Gui::Label(logs[i].message + " >>> " + logs[i].stackTrace, logTypeColors.at(logs[i].type));
  }
  engine::Gui::EndScrollView();
  engine::Gui::BeginHorizontal();
  if (engine::Gui::Button(clearLabel.text, clearLabel.tooltip)) logs.clear();
  collapse = engine::Gui::Toggle(collapse, collapseLabel.text, collapseLabel.tooltip);
  engine::Gui::EndHorizontal();
  engine::Gui::DragWindow(titleBarRect);
}

}  // namespace My
