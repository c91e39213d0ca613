// Debug log: info, warning and error lines to stderr and to subscribers (the console, the trace).
#pragma once
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Every line: message, stack trace (empty here), kind.
  static Event<const std::string&, const std::string&, LogType>& Stream();
  // Lines go to stderr unless silenced (tests and the headless runner may silence them).
  static void SetEchoToStderr(bool echo);
};

const char* LogTypeName(LogType type);

}  // namespace engine
