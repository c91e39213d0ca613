// Glyphs rasterised by SDL_ttf once per pixel size and packed into one GL texture, so text is cheap to draw.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdl/GlShader.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class GlyphAtlas {
 public:
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // of the rasterised cell, top at the line's top
    int offsetX = 0;            // from the pen position to the cell's left edge
    int advance = 0;
  };

  // Throws std::runtime_error naming the font file when it cannot be opened.
  explicit GlyphAtlas(std::filesystem::path fontFile);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Glyph& Get(int pixelSize, char32_t codePoint);
  int LineSkip(int pixelSize);
  int Width(int pixelSize, std::u32string_view text);
  GLuint texture() const { return tex; }

  static std::u32string Decode(std::string_view utf8);

 private:
  // A window's first frame needs few glyphs and should not wait for a large texture to be made and cleared, so
  // the atlas starts small and grows once before it starts over.
  static constexpr int kFirstSize = 1024, kLargestSize = 2048;
  TTF_Font* Font(int pixelSize);
  Glyph Rasterise(int pixelSize, char32_t codePoint);
  // An empty atlas of `side` texels square; glyphs in use are rasterised again on their next draw.
  void Reset(int side);

  std::filesystem::path file;
  std::map<int, TTF_Font*> fonts;
  std::map<std::pair<int, char32_t>, Glyph> glyphs;
  GLuint tex = 0;
  int size = 0;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

}  // namespace engine::sdl
