// Plays timed script inputs into a running game: each line is applied in the input phase of the first frame
// whose unscaled time reaches it. The same for the headless runner's clock and a live window's real one.
#pragma once
#include <vector>

#include "platform/host/GameHost.h"
#include "platform/input/InputScript.h"

namespace engine {

class ScriptPlayer {
 public:
  ScriptPlayer(GameHost& host, std::vector<ScriptLine> script);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

 private:
  void Apply(const ScriptLine& line);
  GameHost& host;
  std::vector<ScriptLine> script;
  size_t next = 0;
  Vector2 stick;
};

}  // namespace engine
