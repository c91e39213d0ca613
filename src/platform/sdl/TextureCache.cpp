/*
 * Decodes a picture through SDL_image, uploads it as an RGBA texture and remembers the GL name by
 * path, so both methods and the destructor need a current GL context.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"

namespace engine::sdl {

TextureCache::~TextureCache() {
  for (auto& [file, tex] : textures) glDeleteTextures(1, &tex);
}

GLuint TextureCache::Upload(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // GL counts row length in pixels and the surface in bytes, hence the division by 4; the reset to
  // 0 keeps later uploads from inheriting it.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Only level 0 is uploaded, and GL's default minifying filter would need mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return tex;
}

GLuint TextureCache::Get(const std::filesystem::path& file) {
  auto it = textures.find(file);
  if (it != textures.end()) return it->second;
  GLuint tex = 0;
  if (SDL_Surface* s = IMG_Load(file.string().c_str())) {
    tex = Upload(s);
    SDL_FreeSurface(s);
  } else {
    Log::Error("picture \"" + file.string() + "\" does not load: " + IMG_GetError());
  }
  // A 0 is stored as well, so a bad file is not read again.
  textures[file] = tex;
  return tex;
}

}  // namespace engine::sdl
