// Engine event trace: one JSON object per line with game time, frame and the event's fields, written to a
// file and handed to watchers (a screenshot taken when an event first happens).
#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  // Starts writing to `file` (replacing it) and records log lines too.
  static void Open(const std::filesystem::path& file);
  static void Close();
  // Every traced line, log lines too, as it is made; while one watches, events are traced without a file.
  using Watcher = std::function<void(const nlohmann::json& line)>;
  static void Watch(const void* owner, Watcher watcher);
  static void Unwatch(const void* owner);
  static bool Enabled();
  static void Emit(std::string_view ev, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace engine
