// 2D vector for UI positions, sizes and joystick input.
#pragma once
#include <cmath>

namespace engine {

// Plain value pair, zero by default. Equality is exact, unlike Vector3's, so results of arithmetic
// that differ by rounding compare unequal.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  // Multiplies component by component and is not a dot product: (2, 3) * (4, 5) is (8, 15).
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

}  // namespace engine
