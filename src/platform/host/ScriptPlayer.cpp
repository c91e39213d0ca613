#include "platform/host/ScriptPlayer.h"

#include <unistd.h>

#include <fstream>

#include "platform/host/Application.h"
#include "platform/input/Joystick.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace engine {
namespace {
void Skip(const ScriptLine& line, const std::string& why) {
  Log::Warning("script line " + std::to_string(line.line) + ": skipped: " + why);
}

// The process's resident set in KiB as the kernel counts it; -1 where it does not say.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

ScriptPlayer::ScriptPlayer(GameHost& h, std::vector<ScriptLine> lines) : host(h), script(std::move(lines)) {
  // Inputs join the frame in its input phase, after the clock has advanced to the frame's time and
  // before the pointer routes what they queued.
  host.world.JoinFrame(World::Phase::Input, this, [this] {
    double now = Time::unscaledTime();
    while (next < script.size() && script[next].time <= now + Time::kFrameTolerance) Apply(script[next++]);
    if (driver)
      for (const ScriptLine& line : driver()) Apply(line);
    // A held stick is pressed again every frame, so a joystick shown later picks it up too.
    if (stick.x != 0 || stick.y != 0)
      for (Joystick* j : Joystick::All()) j->SetInput(stick);
  }, -10);
}

ScriptPlayer::~ScriptPlayer() { host.world.LeaveFrame(this); }

void ScriptPlayer::Apply(const ScriptLine& line) {
  std::string error;
  switch (line.kind) {
    case ScriptLine::Kind::Click: {
      GameObject* go = host.world.FindByPath(line.path, &error);
      Button* button = go ? go->GetComponent<Button>() : nullptr;
      if (!go) return Skip(line, error);
      if (!button) return Skip(line, line.path + " has no button");
      if (!button->IsPressable()) return Skip(line, line.path + " is not shown or not interactable");
      button->Click();
      return;
    }
    case ScriptLine::Kind::Tap:
      Input::QueuePointer(Input::PointerPhase::Down, {-1, -1});
      Input::QueuePointer(Input::PointerPhase::Up, {-1, -1});
      return;
    case ScriptLine::Kind::TapObject: {
      GameObject* go = host.world.FindByPath(line.path, &error);
      if (!go) return Skip(line, error);
      if (!PointerRouter::TapObject(*go)) Skip(line, line.path + " is not shown");
      return;
    }
    case ScriptLine::Kind::Stick:
      stick = {line.h, line.v};
      if (stick.x == 0 && stick.y == 0)
        for (Joystick* j : Joystick::All()) j->ResetInput();
      return;
    case ScriptLine::Kind::Key: Input::QueueKey(KeyFromName(line.path), true); Input::QueueKey(KeyFromName(line.path), false); return;
    case ScriptLine::Kind::Memory: {
      long kb = ResidentKb();
      if (kb < 0) return Skip(line, "the resident memory cannot be read here");
      Trace::Emit("memory", {{"rss_kb", kb}});
      return;
    }
    case ScriptLine::Kind::Quit: Application::Quit(); return;
  }
}

}  // namespace engine
