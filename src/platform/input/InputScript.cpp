/*
 * Turns script text into ScriptLine records, checking each line as it goes. Load reads the file
 * whole and passes it to Parse, which strips comments, splits words and gives each non-blank line
 * to ParseLine. Any bad line throws with its number, so a caller gets a complete script or none.
 * The result is sorted by time.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/input/Input.h"

namespace engine {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("script line " + std::to_string(line) + ": " + what);
}

// The whole word as a finite number within [lo, hi], or nothing.
std::optional<double> Number(const std::string& word, double lo, double hi) {
  // from_chars takes no leading '+', so one is skipped below; without this test "+-5" would then
  // read as -5.
  if (word.starts_with("+-")) return std::nullopt;
  double v = 0;
  const char* first = word.data() + (word.starts_with('+') ? 1 : 0);
  auto [end, ec] = std::from_chars(first, word.data() + word.size(), v);
  // The end check refuses trailing text such as "1.5s", and isfinite refuses the "inf" and "nan"
  // that from_chars accepts.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
  return v;
}

float Axis(const std::string& word, int line) {
  auto v = Number(word, -1, 1);
  if (!v) Fail(line, "stick value \"" + word + "\" is not a number in -1..1");
  return static_cast<float>(*v);
}

// Needs at least one word in w; Parse skips empty lines before calling.
ScriptLine ParseLine(const std::vector<std::string>& w, int line) {
  ScriptLine s;
  s.line = line;
  auto time = Number(w[0], 0, std::numeric_limits<double>::max());
  if (!time) Fail(line, "\"" + w[0] + "\" is not a time in seconds");
  s.time = *time;
  if (w.size() < 2) Fail(line, "missing command");
  const std::string& cmd = w[1];
  auto want = [&](size_t args) {
    // The time and the command are words too, hence the 2: "3 stick 0 1" has four.
    if (w.size() != args + 2) Fail(line, cmd + " takes " + std::to_string(args) + " argument(s)");
  };
  if (cmd == "click" || cmd == "tap-object") {
    want(1);
    s.kind = cmd == "click" ? ScriptLine::Kind::Click : ScriptLine::Kind::TapObject;
    s.path = w[2];
  } else if (cmd == "tap") {
    want(0);
    s.kind = ScriptLine::Kind::Tap;
  } else if (cmd == "stick") {
    want(2);
    s.kind = ScriptLine::Kind::Stick;
    s.h = Axis(w[2], line);
    s.v = Axis(w[3], line);
  } else if (cmd == "key") {
    want(1);
    // ScriptPlayer looks the name up again when the line is due; checking here makes a typo fail
    // at parsing.
    if (KeyFromName(w[2]) == KeyCode::None) Fail(line, "unknown key \"" + w[2] + "\"");
    s.kind = ScriptLine::Kind::Key;
    s.path = w[2];
  } else if (cmd == "memory") {
    want(0);
    s.kind = ScriptLine::Kind::Memory;
  } else if (cmd == "quit") {
    want(0);
    s.kind = ScriptLine::Kind::Quit;
  } else {
    Fail(line, "unknown command \"" + cmd + "\"");
  }
  return s;
}

}  // namespace

std::vector<ScriptLine> InputScript::Parse(const std::string& text) {
  std::vector<ScriptLine> out;
  std::istringstream in(text);
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    raw = raw.substr(0, raw.find('#'));
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (!w.empty()) out.push_back(ParseLine(w, n));
  }
  // ScriptPlayer stops at the first line not yet due, so times must ascend. A stable sort keeps
  // lines with equal times in file order.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return out;
}

std::vector<ScriptLine> InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("script " + file.string() + ": cannot read the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str());
}

}  // namespace engine
