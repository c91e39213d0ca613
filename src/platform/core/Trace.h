// Engine event trace: one JSON object per line with game time, frame and the event's fields.
#pragma once
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  // Starts writing to `file` (replacing it) and records log lines too.
  static void Open(const std::filesystem::path& file);
  static void Close();
  static bool Enabled();
  static void Emit(std::string_view ev, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace engine
