// 3D vector with the engine's conventions: y is up, z is forward, left-handed.
#pragma once
#include <cmath>

namespace engine {

// Plain value triple, zero by default. Its equality is a distance test, so (0, 0, 0) equals
// (0.000005, 0, 0). Such equality is not transitive, which makes it unfit for hashing or for
// finding exact changes.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root, so it suits comparisons; compare it with a squared length.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero for vectors shorter than 1e-5, as the engine's normalise does.
  Vector3 Normalized() const {
    float m = Magnitude();
    // The threshold avoids dividing by a tiny length. Callers such as Quaternion::AngleAxis test
    // the result for zero to detect a missing direction.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the operands negates the result. Cross(Up(), Forward()) is Right(),
  // the order LookRotation uses to get its right vector.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    // Keeps the result on the segment: a t of 1.5 gives b, not a point beyond it.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // Moves toward target by at most maxDelta, never past it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // The zero test matters when maxDelta is negative, where the first test fails and the division
    // below would be by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    // From (0, 0, 0) towards (3, 4, 0) with maxDelta 1, the distance is 5, the factor 0.2 and the
    // result (0.6, 0.8, 0).
    return current + d * (maxDelta / dist);
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per component, so the result can be a corner that is neither input; fmin returns the
  // other operand when one is NaN.
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  // Approximate, as the engine compares vectors: within 1e-5 in distance.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

}  // namespace engine
