#include "platform/content/AssetFiles.h"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

AssetFiles::Source& Routed() {
  static AssetFiles::Source source;
  return source;
}

}  // namespace

std::optional<std::string> AssetFiles::Read(const std::filesystem::path& file) {
  if (Routed().read) return Routed().read(file);
  std::optional<uint64_t> size = Size(file);
  if (!size) return std::nullopt;
  return ReadRange(file, 0, static_cast<size_t>(*size));
}

std::optional<std::string> AssetFiles::ReadRange(const std::filesystem::path& file, uint64_t offset, size_t count) {
  if (Routed().readRange) return Routed().readRange(file, offset, count);
  std::ifstream in(file, std::ios::binary);
  if (!in || !in.seekg(0, std::ios::end)) return std::nullopt;
  const uint64_t size = static_cast<uint64_t>(in.tellg());
  if (offset >= size) return std::string();
  std::string bytes(static_cast<size_t>(std::min<uint64_t>(count, size - offset)), '\0');
  if (!in.seekg(static_cast<std::streamoff>(offset)) || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  return bytes;
}

std::optional<uint64_t> AssetFiles::Size(const std::filesystem::path& file) {
  if (Routed().size) return Routed().size(file);
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  return size;
}

bool AssetFiles::Exists(const std::filesystem::path& file) {
  if (Routed().exists) return Routed().exists(file);
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

void AssetFiles::Route(Source source) { Routed() = std::move(source); }

}  // namespace engine
