// Plays the game without a screen on a deterministic clock: fixed 1/60 s frames, no sleeping,
// timed script inputs applied at the start of the frame they fall in.
#pragma once
#include <vector>

#include "platform/host/GameHost.h"
#include "platform/input/InputScript.h"

namespace engine {

class HeadlessRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  HeadlessRunner(GameHost& host, std::vector<ScriptLine> script);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Steps frames until `until` seconds of unscaled time have passed or the game quits.
  void RunUntil(double until);
  // One frame, with the script lines that are due.
  void StepFrame();

 private:
  void Apply(const ScriptLine& line);
  GameHost& host;
  std::vector<ScriptLine> script;
  size_t next = 0;
  Vector2 stick;
};

}  // namespace engine
