// Plays timed script inputs into a running game: each line is applied in the input phase of the first frame
// whose unscaled time reaches it. The same for the headless runner's clock and a live window's real one.
#pragma once
#include <functional>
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

  // A player made of code: asked every frame, after the due script lines, for inputs of the kinds a script has
  // (their times are ignored), applied the same way. The game installs one; the engine does not know what to press.
  using Driver = std::function<std::vector<ScriptLine>()>;
  void SetDriver(Driver d) { driver = std::move(d); }

 private:
  void Apply(const ScriptLine& line);
  GameHost& host;
  std::vector<ScriptLine> script;
  Driver driver;
  size_t next = 0;
  Vector2 stick;
};

}  // namespace engine
