/*
 * Sends a log line to stderr, if echo is on, and then to the subscribers of one shared stream; the
 * level methods are shorthands that pass an empty stack trace.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool echo = true;
}

Event<const std::string&, const std::string&, LogType>& Log::Stream() {
  static Event<const std::string&, const std::string&, LogType> stream;
  return stream;
}

void Log::SetEchoToStderr(bool e) { echo = e; }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  // Copies, because a view need not end in the null byte that %s requires, and the stream's
  // handlers take strings.
  std::string msg(message), trace(stackTrace);
  if (echo) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), msg.c_str());
  Stream().Invoke(msg, trace, type);
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "info";
    case LogType::Exception: return "exception";
  }
  // Reached for a value outside the enumerators.
  return "info";
}

}  // namespace engine
