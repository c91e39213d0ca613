#include "platform/sdl/SdlFiles.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "platform/content/AssetFiles.h"

namespace engine::sdl {
namespace {

using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Stream Open(const std::filesystem::path& file) { return {SDL_RWFromFile(file.string().c_str(), "rb"), &SDL_RWclose}; }

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  Stream in = Open(file);
  if (!in) return std::nullopt;
  std::string bytes;
  // A package's compressed entries may not know their size up front; read until the stream ends.
  char chunk[16384];
  for (size_t n; (n = SDL_RWread(in.get(), chunk, 1, sizeof chunk)) > 0;) bytes.append(chunk, n);
  return bytes;
}

std::optional<uint64_t> Size(const std::filesystem::path& file) {
  Stream in = Open(file);
  Sint64 size = in ? SDL_RWsize(in.get()) : -1;
  if (size < 0) return std::nullopt;
  return static_cast<uint64_t>(size);
}

std::optional<std::string> ReadRange(const std::filesystem::path& file, uint64_t offset, size_t count) {
  Stream in = Open(file);
  if (!in) return std::nullopt;
  Sint64 size = SDL_RWsize(in.get());
  if (size < 0) {
    // A stream that does not know its size: the part of the whole.
    std::optional<std::string> all = ReadAll(file);
    if (all) *all = offset < all->size() ? all->substr(offset, count) : std::string();
    return all;
  }
  if (offset >= static_cast<uint64_t>(size)) return std::string();
  std::string bytes(static_cast<size_t>(std::min<uint64_t>(count, size - offset)), '\0');
  if (SDL_RWseek(in.get(), static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return std::nullopt;
  // A package's compressed entry may hand out its bytes in pieces.
  for (size_t at = 0, n; at < bytes.size(); at += n)
    if ((n = SDL_RWread(in.get(), bytes.data() + at, 1, bytes.size() - at)) == 0) return std::nullopt;
  return bytes;
}

}  // namespace

void SdlFiles::Route() {
  AssetFiles::Route({ReadAll, ReadRange, Size, [](const std::filesystem::path& file) { return Open(file) != nullptr; }});
}

void SdlFiles::Unroute() { AssetFiles::Route({}); }

std::filesystem::path SdlFiles::PreferencePath() {
  // No organisation folder: on a desktop this is the same folder the headless runner uses.
  std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", "zarn"), &SDL_free);
  return path ? std::filesystem::path(path.get()) : std::filesystem::path();
}

std::filesystem::path SdlFiles::DefaultAssets() {
#ifdef __ANDROID__
  return {};
#else
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  return base ? std::filesystem::path(base.get()) / "assets" : std::filesystem::path("assets");
#endif
}

}  // namespace engine::sdl
