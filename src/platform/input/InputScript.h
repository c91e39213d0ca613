// Timed inputs for the headless runner: one per line, "<game seconds> <command> [args]", '#' starts a comment.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
  enum class Kind { Click, Tap, TapObject, Stick, Key, Memory, Quit } kind;
  double time = 0;
  std::string path;  // click, tap-object; key name for key
  float h = 0, v = 0;  // stick
  int line = 0;
};

class InputScript {
 public:
  // Throws std::runtime_error("script line N: ...") on the first malformed line.
  static std::vector<ScriptLine> Parse(const std::string& text);
  static std::vector<ScriptLine> Load(const std::filesystem::path& file);
};

}  // namespace engine
