// The one door through which the core reads content files. On a desktop it is the file system; a backend may
// route it elsewhere (on a phone the assets live inside the app's package, read through the platform's streams).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class AssetFiles {
 public:
  // The whole file, or nullopt when it does not exist or cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& file);
  // Up to `count` bytes from `offset` (fewer where the file ends first), or nullopt when it cannot be read:
  // what a loader that needs only a file's header, or its end, reads.
  static std::optional<std::string> ReadRange(const std::filesystem::path& file, uint64_t offset, size_t count);
  // The file's size in bytes, or nullopt when it cannot be read.
  static std::optional<uint64_t> Size(const std::filesystem::path& file);
  static bool Exists(const std::filesystem::path& file);
  // False once a backend routes the reads elsewhere: the file system then says nothing about the content.
  static bool FromFileSystem();

  struct Source {
    std::function<std::optional<std::string>(const std::filesystem::path&)> read;
    std::function<std::optional<std::string>(const std::filesystem::path&, uint64_t, size_t)> readRange;
    std::function<std::optional<uint64_t>(const std::filesystem::path&)> size;
    std::function<bool(const std::filesystem::path&)> exists;
  };
  // Set by a backend; an empty source goes back to the file system.
  static void Route(Source source);
};

}  // namespace engine
