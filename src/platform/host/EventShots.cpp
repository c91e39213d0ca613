/*
 * Turns written conditions into shots and moves each through three states: waiting, due at a set
 * time, taken. See runs on trace lines and fixes the due time at the first match; Due is polled by
 * the host and hands out the files whose time has come.
 */
#include "platform/host/EventShots.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace engine {
namespace {
double Seconds(const std::string& word, const std::string& when) {
  double s = -1;
  const char* end = word.data() + word.size();
  // Skips the plus sign and demands that the number use up the whole word: "+1.5" gives 1.5, while
  // "+1.5s" and a lone "+" are refused.
  auto [at, ec] = std::from_chars(word.data() + 1, end, s);
  if (ec != std::errc() || at != end || s < 0)
    throw std::invalid_argument("screenshot on \"" + when + "\": \"" + word + "\" is not +SECONDS");
  return s;
}

// A field's value as the trace writes it; a text without its quotes.
std::string Written(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

// Words are split at white space, so a field's value cannot contain any. In "scene_load scene=Home
// +1.5" the first word is the event, the second a field and the third the delay.
EventShots::Shot EventShots::Parse(const std::string& when, std::filesystem::path file) {
  Shot shot{when, "", {}, 0, std::move(file), std::nullopt, false};
  std::istringstream words(when);
  if (!(words >> shot.event) || shot.event[0] == '+' || shot.event.find('=') != std::string::npos)
    throw std::invalid_argument("screenshot on \"" + when + "\": no event name first");
  bool timed = false;
  for (std::string word; words >> word;) {
    auto eq = word.find('=');
    if (word[0] == '+' && !timed) {
      shot.delay = Seconds(word, when);
      timed = true;
    } else if (word[0] != '+' && eq != std::string::npos && eq > 0) {
      // Split at the first equals sign, so the value may hold more of them or be empty; a word
      // starting with one has no field name and is refused.
      shot.fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    } else {
      throw std::invalid_argument("screenshot on \"" + when + "\": \"" + word + "\" is neither FIELD=VALUE nor one +SECONDS");
    }
  }
  return shot;
}

EventShots::EventShots(std::vector<Shot> s) : shots(std::move(s)) {
  Trace::Watch(this, [this](const nlohmann::json& line) { See(line); });
}

EventShots::~EventShots() { Trace::Unwatch(this); }

void EventShots::See(const nlohmann::json& line) {
  const std::string ev = line.value("ev", "");
  for (auto& shot : shots) {
    // A shot that has a due time is never matched again, so repeats of the event do not postpone
    // it.
    if (shot.due || shot.event != ev) continue;
    bool match = std::ranges::all_of(shot.fields, [&line](const auto& f) {
      // Compared as text: a JSON number 3 matches "3", but 3.0 does not. A missing field is a
      // mismatch.
      return line.contains(f.first) && Written(line[f.first]) == f.second;
    });
    if (match) shot.due = Time::unscaledTime() + shot.delay;
  }
}

std::vector<std::filesystem::path> EventShots::Due() {
  std::vector<std::filesystem::path> files;
  for (auto& shot : shots) {
    // The tolerance accepts a frame that falls a hair short of the due time, which would otherwise
    // delay the picture by a whole frame.
    if (shot.taken || !shot.due || Time::unscaledTime() + Time::kFrameTolerance < *shot.due) continue;
    shot.taken = true;
    files.push_back(shot.file);
  }
  return files;
}

bool EventShots::AllTaken() const {
  // Also true when there are no shots at all.
  return std::ranges::all_of(shots, [](const Shot& s) { return s.taken; });
}

std::vector<std::string> EventShots::Pending() const {
  std::vector<std::string> pending;
  for (const auto& shot : shots)
    if (!shot.taken) pending.push_back(shot.when);
  return pending;
}

}  // namespace engine
