// Column-major 4x4 matrix for the GL renderer: model, view and projection in the engine's left-handed frame.
#pragma once
#include <array>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine::sdl {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
        r.at(i, j) = s;
      }
    return r;
  }

  // Translation * rotation * scale.
  static Mat4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Vector3 x = q * Vector3{s.x, 0, 0}, y = q * Vector3{0, s.y, 0}, z = q * Vector3{0, 0, s.z};
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
    return r;
  }

  // World to eye space of a camera at `eye` with rotation `q`; the engine looks down +z, GL down -z.
  static Mat4 View(Vector3 eye, Quaternion q) {
    Quaternion inv = Quaternion::Inverse(q);
    Vector3 x = inv * Vector3::Right(), y = inv * Vector3::Up(), z = inv * Vector3::Forward();
    Vector3 t = inv * (-eye);
    Mat4 r;
    r.m = {x.x, x.y, -x.z, 0, y.x, y.y, -y.z, 0, z.x, z.y, -z.z, 0, t.x, t.y, -t.z, 1};
    return r;
  }

  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
    Mat4 r;
    r.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farZ + nearZ) / (nearZ - farZ), -1,
           0, 0, 2 * farZ * nearZ / (nearZ - farZ), 0};
    return r;
  }
};

}  // namespace engine::sdl
