// Plays the game without a screen on a deterministic clock: fixed 1/60 s frames, no sleeping,
// timed script inputs applied at the start of the frame they fall in.
#pragma once
#include <vector>

#include "platform/host/GameHost.h"
#include "platform/host/ScriptPlayer.h"

namespace engine {

class HeadlessRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  HeadlessRunner(GameHost& host, std::vector<ScriptLine> script);

  // Steps frames until `until` seconds of unscaled time have passed or the game quits.
  void RunUntil(double until);
  void SetDriver(ScriptPlayer::Driver driver) { player.SetDriver(std::move(driver)); }
  // One frame, with the script lines that are due.
  void StepFrame();

 private:
  GameHost& host;
  ScriptPlayer player;
};

}  // namespace engine
