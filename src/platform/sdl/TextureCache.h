// GL textures of PNG pictures, loaded once per file; a file that does not load is named once in the log.
#pragma once
#include <filesystem>
#include <map>

#include "platform/sdl/GlShader.h"

struct SDL_Surface;

namespace engine::sdl {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 when the picture cannot be read.
  GLuint Get(const std::filesystem::path& file);
  // A texture from a surface of any pixel format, linear filtered and clamped.
  static GLuint Upload(SDL_Surface* surface);

 private:
  std::map<std::filesystem::path, GLuint> textures;
};

}  // namespace engine::sdl
