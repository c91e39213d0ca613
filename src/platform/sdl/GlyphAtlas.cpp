/*
 * Get answers from the glyph cache; on a miss Rasterise renders the glyph in white, places it on
 * the current shelf of the atlas and uploads it. Shelves fill left to right, then downward, and
 * when no room is left Reset empties the texture and the cache together. Width measures through
 * Get, so even measuring text can upload or reset and needs the GL context current.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <stdexcept>
#include <vector>


namespace engine::sdl {

GlyphAtlas::GlyphAtlas(std::filesystem::path fontFile) : file(std::move(fontFile)) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("font engine: ") + TTF_GetError());
  // Opening one size up front makes a bad font path fail here, before a texture exists to clean
  // up.
  if (!Font(16)) throw std::runtime_error("font \"" + file.string() + "\" does not open: " + TTF_GetError());
  glGenTextures(1, &tex);
  Reset(kFirstSize);
}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [size, font] : fonts) TTF_CloseFont(font);
  glDeleteTextures(1, &tex);
}

TTF_Font* GlyphAtlas::Font(int pixelSize) {
  auto it = fonts.find(pixelSize);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (f) fonts[pixelSize] = f;
  return f;
}

void GlyphAtlas::Reset(int side) {
  glyphs.clear();
  shelfX = shelfY = shelfHeight = 0;
  glBindTexture(GL_TEXTURE_2D, tex);
  // size starts at 0, so the first call allocates; a later call with the same side keeps the
  // storage and only clears it.
  if (side != size) {
    size = side;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sampled as every other picture of the UI is (TextureCache::Upload): a software driver builds its pixel
    // program per sampler state, and another state would cost the first frame that shows text another build.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // Cleared as a render target, the texture needs no megabytes of zeros built and copied.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &fbo);
}

// The reference holds until a later miss resets the atlas, so use or copy it before asking for
// another glyph.
const GlyphAtlas::Glyph& GlyphAtlas::Get(int pixelSize, char32_t cp) {
  auto key = std::make_pair(pixelSize, cp);
  auto it = glyphs.find(key);
  if (it != glyphs.end()) return it->second;
  // The right side runs first, so a Reset inside Rasterise clears the map before this entry is
  // added. A failed glyph is cached too, with zero size.
  return glyphs[key] = Rasterise(pixelSize, cp);
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(int pixelSize, char32_t cp) {
  Glyph g;
  TTF_Font* font = Font(pixelSize);
  int minx = 0, maxx = 0, miny = 0, maxy = 0;
  if (!font || TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &g.advance) != 0) return g;
  g.offsetX = std::min(minx, 0);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return g;
  // One texel stays free between cells, against bleeding under linear filtering. With size 1024,
  // shelfX 1000 and a cell 30 wide, 1031 is too far and a new shelf opens.
  if (shelfX + rgba->w + 1 > size) {
    shelfX = 0;
    shelfY += shelfHeight + 1;
    shelfHeight = 0;
  }
  if (shelfY + rgba->h > size) Reset(kLargestSize);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Surface rows may be padded, so GL is told their real length in 4-byte pixels.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX, shelfY, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  g.width = rgba->w;
  g.height = rgba->h;
  // Computed after the possible Reset, which changes both size and the shelf position.
  g.u0 = float(shelfX) / size;
  g.v0 = float(shelfY) / size;
  g.u1 = float(shelfX + rgba->w) / size;
  g.v1 = float(shelfY + rgba->h) / size;
  shelfX += rgba->w + 1;
  shelfHeight = std::max(shelfHeight, rgba->h);
  SDL_FreeSurface(rgba);
  return g;
}

int GlyphAtlas::LineSkip(int pixelSize) {
  TTF_Font* f = Font(pixelSize);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

int GlyphAtlas::Width(int pixelSize, std::u32string_view text) {
  int w = 0;
  for (char32_t c : text) w += Get(pixelSize, c).advance;
  return w;
}

std::u32string GlyphAtlas::Decode(std::string_view utf8) {
  // A code point takes at least one byte of UTF-8, so the byte count bounds the output.
  std::vector<FriBidiChar> out(utf8.size() + 1);
  FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                 static_cast<FriBidiStrIndex>(utf8.size()), out.data());
  return std::u32string(out.begin(), out.begin() + n);
}

}  // namespace engine::sdl
