// Draws a portrait widget's posed slots as textured quads of its atlas, in slot order.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/portrait/SkeletonGraphic.h"
#include "platform/sdl/TextureCache.h"

namespace engine::sdl {

class PortraitDrawer {
 public:
  // Takes one quad: corners in reference pixels (the picture's top-left, top-right, bottom-right,
  // bottom-left), its part of the texture, its tint.
  using QuadSink = std::function<void(const std::array<Vector2, 4>&, Rect uv, Color, GLuint texture)>;

  void Draw(const SkeletonGraphic& portrait, TextureCache& textures, const QuadSink& sink);

 private:
  std::vector<PortraitQuad> quads;  // kept between frames so posing allocates nothing
};

}  // namespace engine::sdl
