#include "platform/content/AssetFiles.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

AssetFiles::Source& Routed() {
  static AssetFiles::Source source;
  return source;
}

}  // namespace

std::optional<std::string> AssetFiles::Read(const std::filesystem::path& file) {
  if (Routed().read) return Routed().read(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream buffer;
  buffer << in.rdbuf();
  return std::move(buffer).str();
}

bool AssetFiles::Exists(const std::filesystem::path& file) {
  if (Routed().exists) return Routed().exists(file);
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

void AssetFiles::Route(Source source) { Routed() = std::move(source); }

}  // namespace engine
