/*
 * Builds a JSON line per event and passes it to the watchers, then to the file if one is open.
 * Opening, closing, watching and unwatching all end in FollowLog, which ties the log subscription
 * to whether anything listens.
 */
#include "platform/core/Trace.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
std::unique_ptr<std::ofstream> out;
Event<const nlohmann::json&> watchers;
const int logOwner = 0;

// Log lines are traced exactly while anything takes the trace.
void FollowLog() {
  // Removed first, so repeated calls leave one handler and a message is not traced twice.
  Log::Stream().Remove(&logOwner);
  if (!Trace::Enabled()) return;
  Log::Stream().Add(&logOwner, [](const std::string& message, const std::string&, LogType type) {
    Trace::Emit("log", {{"level", LogTypeName(type)}, {"message", message}});
  });
}
}  // namespace

void Trace::Open(const std::filesystem::path& file) {
  Close();
  out = std::make_unique<std::ofstream>(file, std::ios::trunc);
  if (!*out) {
    // Enabled tests this pointer, so a stream that failed to open must not stay in it.
    out.reset();
    Log::Error("trace: cannot write " + file.string());
  }
  FollowLog();
}

void Trace::Close() {
  out.reset();
  FollowLog();
}

void Trace::Watch(const void* owner, Watcher watcher) {
  watchers.Add(owner, std::move(watcher));
  FollowLog();
}

void Trace::Unwatch(const void* owner) {
  watchers.Remove(owner);
  FollowLog();
}

bool Trace::Enabled() { return out != nullptr || watchers.HasHandlers(); }

void Trace::Emit(std::string_view ev, nlohmann::json fields) {
  if (!Enabled()) return;
  // Unscaled, so a pause does not stop the trace clock (scripts are timed the same way).
  double t = std::round(Time::unscaledTime() * 1e6) / 1e6;
  nlohmann::json line = {{"t", t}, {"frame", Time::frameCount()}, {"ev", ev}};
  // A field named t, frame or ev replaces the value set above.
  line.update(fields);
  watchers.Invoke(line);
  if (!out) return;
  *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed line by line, so earlier events are not lost in the buffer if the process dies.
  out->flush();
}

}  // namespace engine
