#include "platform/content/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace engine {
namespace {

AssetFiles::Source& Routed() {
  static AssetFiles::Source source;
  return source;
}

}  // namespace

std::optional<std::string> AssetFiles::Read(const std::filesystem::path& file) {
  if (Routed().read) return Routed().read(file);
  // A range reaching past the end is cut to the file: one open and one stat for the whole.
  return ReadRange(file, 0, std::numeric_limits<size_t>::max());
}

std::optional<std::string> AssetFiles::ReadRange(const std::filesystem::path& file, uint64_t offset, size_t count) {
  if (Routed().readRange) return Routed().readRange(file, offset, count);
  // Plain descriptor reads: a loader that wants a few bytes of many files should not pay for a stream each.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    bytes.emplace(offset < size ? static_cast<size_t>(std::min<uint64_t>(count, size - offset)) : 0, '\0');
    for (size_t at = 0; bytes && at < bytes->size();) {
      ssize_t n = ::pread(fd, bytes->data() + at, bytes->size() - at, static_cast<off_t>(offset + at));
      if (n > 0) at += static_cast<size_t>(n);
      else if (n == 0 || errno != EINTR) bytes.reset();
    }
  }
  ::close(fd);
  return bytes;
}

std::optional<uint64_t> AssetFiles::Size(const std::filesystem::path& file) {
  if (Routed().size) return Routed().size(file);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

bool AssetFiles::Exists(const std::filesystem::path& file) {
  if (Routed().exists) return Routed().exists(file);
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

bool AssetFiles::FromFileSystem() { return !Routed().read; }

void AssetFiles::Route(Source source) { Routed() = std::move(source); }

}  // namespace engine
