/*
 * Draws the canvases as textured, tinted quads gathered into batches. Layout must run first in a
 * frame, because Draw reads the rectangles as they stand. Draw sets the scale and GL state, then
 * DrawTree walks each canvas and passes components to their own draw methods. All of these end in
 * CornerQuad, which collects vertices in window pixels until the texture changes, and Flush sends
 * them off. Order of calls is order of painting, as there is no depth test.
 */
#include "platform/sdl/UiRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/input/Joystick.h"
#include "platform/portrait/SkeletonGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RtlText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine::sdl {
namespace {

// Positions arrive in window pixels with y downward. In an 800 x 600 window, (200, 150) becomes
// (-0.5, 0.5).
const char* kVertex = R"(layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 texCoord;
out vec4 tint;
void main() {
  texCoord = uv;
  tint = color;
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
})";

const char* kFragment = R"(in vec2 texCoord;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragColor;
void main() { fragColor = texture(picture, texCoord) * tint; })";

// A white disc with a soft rim, tinted per use (joystick base and handle, slider knob).
GLuint MakeDisc() {
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
      // Alpha falls from 1 to 0 over the last pixel of the radius: a pixel centre 31.5 from the
      // middle gets 0.5.
      float a = std::clamp(n / 2.0f - d, 0.0f, 1.0f);
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  GLuint tex = TextureCache::Upload(s);
  SDL_FreeSurface(s);
  return tex;
}

GLuint MakeWhite() {
  // A single white texel lets plain colours go through the same shader as pictures, since the tint
  // multiplies it by one.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  *static_cast<uint32_t*>(s->pixels) = 0xffffffffu;
  GLuint tex = TextureCache::Upload(s);
  SDL_FreeSurface(s);
  return tex;
}

Color Scaled(Color c, float rgb, float a = 1) { return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * a}; }

// Buttons tint the picture on their own object: darker while held, faded when they would not take a press.
Color ButtonTint(const GameObject& go, Color c) {
  const Button* b = go.GetComponent<Button>();
  if (!b) return c;
  // Tested before pressed, so a button that is held while it becomes unpressable looks faded. The
  // halved alpha also keeps such a panel from passing as opaque in FillsWindow.
  if (!b->IsPressable()) return Scaled(c, 0.78f, 0.5f);
  return b->pressed ? Scaled(c, 0.78f) : c;
}

}  // namespace

UiRenderer::UiRenderer(const std::filesystem::path& fontFile) : shader(kVertex, kFragment), glyphs(fontFile) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  // The buffer must be bound before the pointers are set, as each glVertexAttribPointer call
  // records the current one in the vertex array. The locations match those in kVertex.
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  white = MakeWhite();
  disc = MakeDisc();
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &white);
  glDeleteTextures(1, &disc);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
}

void UiRenderer::Draw(int width, int height) {
  lastDrawCalls = 0;
  // The axes scale separately, so a window of another shape than the reference stretches
  // rectangles instead of adding borders.
  sx = width / Canvas::kReferenceWidth;
  sy = height / Canvas::kReferenceHeight;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one, so a half-transparent quad over an opaque pixel leaves
  // alpha at 1; the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader.Use();
  glUniform2f(shader.Uniform("screen"), float(width), float(height));
  glUniform1i(shader.Uniform("picture"), 0);
  glActiveTexture(GL_TEXTURE0);
  for (Canvas* c : Canvas::Sorted()) DrawTree(c->gameObject());
  // The last batch has no texture change after it to send it.
  Flush();
  glDisable(GL_BLEND);
}

bool UiRenderer::Layout() {
  Canvas::ForceUpdateCanvases();
  return std::ranges::any_of(Canvas::Sorted(), [](Canvas* c) { return FillsWindow(c->gameObject()); });
}

bool UiRenderer::FillsWindow(const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  auto* rt = go.GetComponent<RectTransform>();
  auto* image = go.GetComponent<Image>();
  // An image with a sprite does not count, as its picture may have transparent parts.
  if (rt && image && image->isActiveAndEnabled() && !image->sprite && ButtonTint(go, image->color).a >= 1) {
    const Rect& r = rt->rect();
    if (r.x <= 0 && r.y <= 0 && r.x + r.width >= Canvas::kReferenceWidth && r.y + r.height >= Canvas::kReferenceHeight)
      return true;
  }
  for (size_t i = 0; i < go.transform.childCount(); ++i)
    if (FillsWindow(go.transform.GetChild(i)->gameObject())) return true;
  return false;
}

void UiRenderer::DrawTree(GameObject& go) {
  if (!go.activeInHierarchy()) return;
  if (auto* rt = go.GetComponent<RectTransform>()) {
    const Rect& r = rt->rect();
    // An object paints its own components in their stored order and its children afterwards, so
    // children cover their parent. Without a RectTransform only the children are drawn.
    for (auto& c : go.Components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(c.get()))
        DrawImage(*image, r);
      else if (auto* text = dynamic_cast<const Text*>(c.get()))
        DrawText(*text, r);
      else if (auto* slider = dynamic_cast<const Slider*>(c.get()))
        DrawSlider(*slider, r);
      else if (auto* stick = dynamic_cast<const Joystick*>(c.get()))
        DrawJoystick(*stick);
      else if (auto* portrait = dynamic_cast<const SkeletonGraphic*>(c.get()))
        portraits.Draw(*portrait, textures, [this](auto& ref, Rect uv, Color tint, GLuint tex) {
          // The portrait's corners come in reference pixels, while CornerQuad takes window pixels.
          CornerQuad({Vector2{ref[0].x * sx, ref[0].y * sy}, {ref[1].x * sx, ref[1].y * sy},
                      {ref[2].x * sx, ref[2].y * sy}, {ref[3].x * sx, ref[3].y * sy}}, uv, tint, tex);
        });
    }
  }
  for (size_t i = 0; i < go.transform.childCount(); ++i) DrawTree(go.transform.GetChild(i)->gameObject());
}

void UiRenderer::DrawImage(const Image& image, const Rect& r) {
  Color c = ButtonTint(image.gameObject(), image.color);
  if (!image.sprite) return Quad(r, c, white);
  GLuint tex = textures.Get(image.sprite->file);
  // A picture that did not load shows as a plain rectangle in the image's colour.
  if (!tex) return Quad(r, c, white);
  Rect box = r;
  const Sprite& s = *image.sprite;
  if (image.preserveAspect && s.width > 0 && s.height > 0) {
    // The smaller ratio fits the whole picture inside. A 200 x 100 sprite in a 100 x 100 box gets
    // scale 0.5, so it is drawn 100 x 50 and moved down by 25.
    float scale = std::min(r.width / s.width, r.height / s.height);
    box = {r.x + (r.width - s.width * scale) / 2, r.y + (r.height - s.height * scale) / 2, s.width * scale,
           s.height * scale};
  }
  Quad(box, c, tex);
}

void UiRenderer::DrawText(const Text& text, const Rect& r) {
  if (text.text().empty() || text.color.a <= 0) return;
  // Glyphs are requested at their final window size, so everything from here on is measured in
  // window pixels. A tiny window still gets a size of at least 1.
  int px = std::max(1, int(std::lround(text.fontSize * sy)));
  std::vector<std::u32string> lines;
  if (auto* rtl = dynamic_cast<const RtlText*>(&text)) {
    lines = RtlLines(*rtl, px, r.width);
  } else {
    std::u32string all = GlyphAtlas::Decode(text.text());
    size_t start = 0;
    for (size_t nl; (nl = all.find(U'\n', start)) != std::u32string::npos; start = nl + 1)
      lines.push_back(all.substr(start, nl - start));
    // The rest after the last newline is a line too, even when empty, so a trailing newline shifts
    // the centred block up by half a line.
    lines.push_back(all.substr(start));
  }
  float skip = float(glyphs.LineSkip(px));
  float top = r.y * sy + (r.height * sy - skip * lines.size()) / 2;
  for (auto& line : lines) {
    float w = float(glyphs.Width(px, line));
    float x = r.x * sx;
    if (text.alignment == TextAlign::Center) x += (r.width * sx - w) / 2;
    if (text.alignment == TextAlign::Right) x += r.width * sx - w;
    // Whole-pixel positions keep glyph texels aligned with the screen; top itself stays unrounded,
    // so rounding errors do not add up.
    DrawLine(line, px, std::round(x), std::round(top), text.color);
    top += skip;
  }
}

const std::vector<std::u32string>& UiRenderer::RtlLines(const RtlText& text, int px, float width) {
  // Both px and sx belong in the key, because the measured widths and so the line breaks depend on
  // them.
  std::string key = text.text() + '\0' + std::to_string(px) + '\0' + std::to_string(width) + '\0' + std::to_string(sx);
  if (auto it = rtlLines.find(key); it != rtlLines.end()) return it->second;
  // Labels change rarely; a full cache means many texts came and went, so start over.
  if (rtlLines.size() > 512) rtlLines.clear();
  // Wrapping works in reference units like the given width, so window widths are divided by sx.
  auto measure = [&](std::u32string_view s) { return glyphs.Width(px, s) / sx; };
  std::vector<std::u32string> lines;
  for (auto& l : text.VisualLines(measure)) lines.push_back(GlyphAtlas::Decode(l));
  // The returned reference lasts only until a later call clears the cache; DrawText copies the
  // lines.
  return rtlLines[key] = std::move(lines);
}

void UiRenderer::DrawLine(std::u32string_view line, int px, float x, float top, Color c) {
  for (char32_t cp : line) {
    GlyphAtlas::Glyph g = glyphs.Get(px, cp);
    // Glyphs without a bitmap, such as a space, only move the pen.
    if (g.width > 0)
      WindowQuad(x + g.offsetX, top, x + g.offsetX + g.width, top + g.height, c, glyphs.texture(),
                 {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0});
    x += g.advance;
  }
}

void UiRenderer::DrawSlider(const Slider& slider, const Rect& r) {
  float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
  float h = std::max(4.0f, r.height / 3);
  // A slider 30 high gets a track 10 high, starting 10 below its top.
  Rect track{r.x, r.y + (r.height - h) / 2, r.width, h};
  float dim = slider.interactable ? 1.0f : 0.5f;
  Quad(track, {0.15f, 0.15f, 0.18f, 0.8f * dim}, white);
  Quad({track.x, track.y, track.width * t, h}, {0.95f, 0.78f, 0.3f, dim}, white);
  float knob = r.height;
  // The knob is centred on the end of the fill, so at 0 and 1 half of it reaches beyond the
  // rectangle.
  Quad({r.x + r.width * t - knob / 2, r.y, knob, knob}, {1, 1, 1, dim}, disc);
}

void UiRenderer::DrawJoystick(const Joystick& stick) {
  if (!stick.held()) return;
  Vector2 b = stick.basePosition(), d = stick.Direction();
  float R = stick.radius, hr = stick.radius * 0.45f;
  Quad({b.x - R, b.y - R, 2 * R, 2 * R}, {1, 1, 1, 0.25f}, disc);
  Vector2 h{b.x + d.x * R, b.y - d.y * R};  // UI y grows downward
  Quad({h.x - hr, h.y - hr, 2 * hr, 2 * hr}, {1, 1, 1, 0.7f}, disc);
}

void UiRenderer::Quad(const Rect& r, Color c, GLuint texture, Rect uv) {
  WindowQuad(r.x * sx, r.y * sy, (r.x + r.width) * sx, (r.y + r.height) * sy, c, texture, uv);
}

void UiRenderer::WindowQuad(float x0, float y0, float x1, float y1, Color c, GLuint texture, Rect uv) {
  CornerQuad({Vector2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, uv, c, texture);
}

void UiRenderer::CornerQuad(const std::array<Vector2, 4>& p, Rect uv, Color c, GLuint texture) {
  // Leaving before the texture check keeps invisible quads from splitting a batch.
  if (c.a <= 0) return;
  if (texture != boundTexture) {
    // Pending vertices belong to the old texture, so they must go out before boundTexture changes.
    // A label between two plain panels therefore costs three draw calls.
    Flush();
    boundTexture = texture;
  }
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  Vertex q[4] = {{p[0].x, p[0].y, u0, v0, c}, {p[1].x, p[1].y, u1, v0, c}, {p[2].x, p[2].y, u1, v1, c},
                 {p[3].x, p[3].y, u0, v1, c}};
  // Two triangles share the diagonal from corner 0 to corner 2.
  vertices.insert(vertices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

void UiRenderer::Flush() {
  if (vertices.empty()) return;
  glBindTexture(GL_TEXTURE_2D, boundTexture);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  vertices.clear();
  ++lastDrawCalls;
}

}  // namespace engine::sdl
