#include "platform/core/Trace.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
std::unique_ptr<std::ofstream> out;
const int logOwner = 0;
}  // namespace

void Trace::Open(const std::filesystem::path& file) {
  Close();
  out = std::make_unique<std::ofstream>(file, std::ios::trunc);
  if (!*out) {
    out.reset();
    Log::Error("trace: cannot write " + file.string());
    return;
  }
  Log::Stream().Add(&logOwner, [](const std::string& message, const std::string&, LogType type) {
    Emit("log", {{"level", LogTypeName(type)}, {"message", message}});
  });
}

void Trace::Close() {
  Log::Stream().Remove(&logOwner);
  out.reset();
}

bool Trace::Enabled() { return out != nullptr; }

void Trace::Emit(std::string_view ev, nlohmann::json fields) {
  if (!out) return;
  // Unscaled, so a pause does not stop the trace clock (scripts are timed the same way).
  double t = std::round(Time::unscaledTime() * 1e6) / 1e6;
  nlohmann::json line = {{"t", t}, {"frame", Time::frameCount()}, {"ev", ev}};
  line.update(fields);
  *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out->flush();
}

}  // namespace engine
