#include "platform/sdl/SdlFiles.h"

#include <SDL2/SDL.h>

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

}  // namespace

void SdlFiles::Route() {
  AssetFiles::Route({ReadAll, [](const std::filesystem::path& file) { return Open(file) != nullptr; }});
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
