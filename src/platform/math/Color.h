// RGBA colour with components in 0..1.
#pragma once

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
