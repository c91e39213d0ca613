// Draws every enabled canvas over the 3D view, scaled from the reference resolution to the window:
// images and panels, plain and right-to-left labels, button states, sliders and the floating joystick.
#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/sdl/GlShader.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/PortraitDrawer.h"
#include "platform/sdl/TextureCache.h"

namespace engine {
class GameObject;
class Image;
class Text;
class RtlText;
class Slider;
class Joystick;
}  // namespace engine

namespace engine::sdl {

class UiRenderer {
 public:
  explicit UiRenderer(const std::filesystem::path& fontFile);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Lays every canvas out for this frame; true when a panel of opaque plain colour fills the window, so
  // nothing of the 3D view under it would show.
  bool Layout();
  // Draws the laid-out canvases into the bound framebuffer of `width` x `height` pixels.
  void Draw(int width, int height);
  // Draw calls made by the last Draw.
  int lastDrawCalls = 0;

 private:
  struct Vertex {
    float x, y, u, v;
    Color color;
  };
  void DrawTree(GameObject& go);
  static bool FillsWindow(const GameObject& go);
  void DrawImage(const Image& image, const Rect& r);
  void DrawText(const Text& text, const Rect& r);
  void DrawSlider(const Slider& slider, const Rect& r);
  void DrawJoystick(const Joystick& joystick);
  void DrawLine(std::u32string_view line, int px, float x, float top, Color c);
  // Shaped, ordered and wrapped lines of a right-to-left label, kept while its text, size and width stay.
  const std::vector<std::u32string>& RtlLines(const RtlText& text, int px, float width);
  // A rectangle in reference pixels.
  void Quad(const Rect& ref, Color c, GLuint texture, Rect uv = {0, 0, 1, 1});
  // A rectangle in window pixels.
  void WindowQuad(float x0, float y0, float x1, float y1, Color c, GLuint texture, Rect uv);
  // Any four corners in window pixels, clockwise from the picture's top-left.
  void CornerQuad(const std::array<Vector2, 4>& p, Rect uv, Color c, GLuint texture);
  void Flush();

  GlShader shader;
  GLuint vao = 0, vbo = 0, white = 0, disc = 0;
  GLuint boundTexture = 0;
  std::vector<Vertex> vertices;
  TextureCache textures;
  GlyphAtlas glyphs;
  PortraitDrawer portraits;
  float sx = 1, sy = 1;
  std::unordered_map<std::string, std::vector<std::u32string>> rtlLines;
};

}  // namespace engine::sdl
