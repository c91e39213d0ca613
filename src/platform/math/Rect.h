// Axis-aligned rectangle in UI pixels, y growing downward.
#pragma once
#include "platform/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace engine
