/*
 * Builds the unit meshes for the primitive shapes and a flat disc, and draws each of them many
 * times over in one instanced call. Each builder returns a loose list of triangles with normals,
 * without caring about winding. Index then turns the triangles one way and merges equal corners,
 * and the constructor uploads the result into a vertex array per mesh. One instance buffer is
 * shared by all the vertex arrays and refilled by every Draw that has something to draw.
 * Construction, drawing and destruction all need the GL context to be current.
 */
#include "platform/sdl/ShapeMeshes.h"

#include <cmath>
#include <cstddef>
#include <map>

namespace engine::sdl {
namespace {

constexpr float kPi = 3.14159265f;

// Uploaded to GL byte for byte; the constructor takes the attribute offsets and stride from this
// layout.
struct Vertex {
  Vector3 p, n;
};
using Triangles = std::vector<Vertex>;

// Corners go round the edge in either direction; the split runs along a-c, and Index later merges
// the doubled corners.
void Quad(Triangles& t, Vertex a, Vertex b, Vertex c, Vertex d) { t.insert(t.end(), {a, b, c, a, c, d}); }

Triangles Box() {
  Triangles t;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      // Puts c on the face's axis and a, b on the next two in cyclic order: for axis 1, pick(a, b,
      // c) gives (b, c, a).
      auto pick = [&](float a, float b, float c) {
        float v[3];
        v[axis] = c;
        v[(axis + 1) % 3] = a;
        v[(axis + 2) % 3] = b;
        return Vector3{v[0], v[1], v[2]};
      };
      Vector3 n = pick(0, 0, sign);
      float h = 0.5f;
      Quad(t, {pick(-h, -h, h * sign), n}, {pick(h, -h, h * sign), n}, {pick(h, h, h * sign), n},
           {pick(-h, h, h * sign), n});
    }
  return t;
}

// Latitude rings from the top; `lift(i)` moves ring i up or down (capsule halves).
template <class Lift>
Triangles Rings(int stacks, int slices, float radius, Lift lift) {
  std::vector<std::vector<Vertex>> rings;
  for (int i = 0; i <= stacks; ++i) {
    float theta = kPi * i / stacks;
    std::vector<Vertex> ring;
    // One corner more than there are slices: the last repeats the first angle, so the `j + 1`
    // below needs no wrap-around.
    for (int j = 0; j <= slices; ++j) {
      float phi = 2 * kPi * j / slices;
      Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      ring.push_back({n * radius + Vector3{0, lift(i), 0}, n});
    }
    rings.push_back(ring);
  }
  Triangles t;
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int j = 0; j < slices; ++j) Quad(t, rings[i][j], rings[i][j + 1], rings[i + 1][j + 1], rings[i + 1][j]);
  return t;
}

Triangles Sphere() {
  return Rings(8, 12, 0.5f, [](int) { return 0.0f; });
}

Triangles Capsule() {
  // An odd ring count puts the equator between two rings: the band between them is the straight part.
  const int stacks = 9;
  // Rings 0 to 4 move up and 5 to 9 down. Ring 4, at 80 degrees, ends at y = 0.5 * cos 80 + 0.5,
  // about 0.59, and ring 5 at about -0.59; the poles reach 1 and -1.
  return Rings(stacks, 12, 0.5f, [](int i) { return i <= stacks / 2 ? 0.5f : -0.5f; });
}

// A round solid from ring `bottom` (y = -h) to ring `top`; a top radius of 0 makes a cone.
Triangles Round(float bottomRadius, float topRadius, float h, int slices) {
  Triangles t;
  // Tilts the side normals to stand square on the slope: 0 for the cylinder, 0.5 / 1 = 0.5 for the
  // cone.
  float slope = (bottomRadius - topRadius) / (2 * h);
  for (int j = 0; j < slices; ++j) {
    // One slice's a1 is computed just as the next one's a0, so their shared corners match exactly
    // and can be merged.
    float a0 = 2 * kPi * j / slices, a1 = 2 * kPi * (j + 1) / slices;
    Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    Vector3 n0 = (d0 + Vector3{0, slope, 0}).Normalized(), n1 = (d1 + Vector3{0, slope, 0}).Normalized();
    Quad(t, {d0 * bottomRadius + Vector3{0, -h, 0}, n0}, {d1 * bottomRadius + Vector3{0, -h, 0}, n1},
         {d1 * topRadius + Vector3{0, h, 0}, n1}, {d0 * topRadius + Vector3{0, h, 0}, n0});
    Vector3 down{0, -1, 0}, up{0, 1, 0};
    t.insert(t.end(), {{{0, -h, 0}, down}, {d1 * bottomRadius + Vector3{0, -h, 0}, down},
                       {d0 * bottomRadius + Vector3{0, -h, 0}, down}});
    if (topRadius > 0)
      t.insert(t.end(), {{{0, h, 0}, up}, {d0 * topRadius + Vector3{0, h, 0}, up},
                         {d1 * topRadius + Vector3{0, h, 0}, up}});
  }
  return t;
}

Triangles Roof() {
  Triangles t;
  float h = 0.5f;
  // The slope rises 1 over a depth of 0.5, so its normal goes 0.5 up for every 1 outwards.
  Vector3 south = Vector3{0, 0.5f, -1}.Normalized(), north = Vector3{0, 0.5f, 1}.Normalized();
  Quad(t, {{-h, -h, -h}, south}, {{-h, h, 0}, south}, {{h, h, 0}, south}, {{h, -h, -h}, south});
  Quad(t, {{h, -h, h}, north}, {{h, h, 0}, north}, {{-h, h, 0}, north}, {{-h, -h, h}, north});
  for (float side : {-h, h}) {
    Vector3 n{side * 2, 0, 0};
    t.insert(t.end(), {{{side, -h, -h}, n}, {{side, -h, h}, n}, {{side, h, 0}, n}});
  }
  Vector3 down{0, -1, 0};
  Quad(t, {{-h, -h, -h}, down}, {{h, -h, -h}, down}, {{h, -h, h}, down}, {{-h, -h, h}, down});
  return t;
}

Triangles Plane() {
  Triangles t;
  Vector3 n{0, 1, 0};
  Quad(t, {{-5, 0, -5}, n}, {{-5, 0, 5}, n}, {{5, 0, 5}, n}, {{5, 0, -5}, n});
  return t;
}

Triangles Disc() {
  Triangles t;
  Vector3 n{0, 1, 0};
  const int slices = 20;
  for (int j = 0; j < slices; ++j) {
    float a0 = 2 * kPi * j / slices, a1 = 2 * kPi * (j + 1) / slices;
    t.insert(t.end(), {{{0, 0, 0}, n}, {{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, n},
                       {{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}, n}});
  }
  return t;
}

// Shared corners once each, so the vertex stage runs once per corner rather than once per triangle corner.
struct Indexed {
  std::vector<Vertex> vertices;
  std::vector<GLushort> indices;
};
// Every triangle wound the same way about its outward normal, so the back faces can be culled.
Triangles Outward(Triangles t) {
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector3 face = Vector3::Cross(t[i + 1].p - t[i].p, t[i + 2].p - t[i].p);
    // The normals decide which side is out: a triangle whose cross product points along them has
    // two corners swapped. Zero-area ones, as at the cone's tip, give 0 and stay as they are.
    if (Vector3::Dot(face, t[i].n + t[i + 1].n + t[i + 2].n) > 0) std::swap(t[i + 1], t[i + 2]);
  }
  return t;
}

Indexed Index(const Triangles& source) {
  Triangles t = Outward(source);
  Indexed out;
  // Keyed by position and normal, compared exactly, so hard edges survive: the box keeps 24
  // vertices for its 36 indices, not 8.
  std::map<std::array<float, 6>, GLushort> seen;
  for (const Vertex& v : t) {
    // The size before the push is the new corner's index; for a corner already seen, emplace
    // ignores it and returns the old one. Indices are 16 bits, so a mesh may have at most 65536
    // distinct corners.
    auto [it, fresh] = seen.emplace(std::array<float, 6>{v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z},
                                    static_cast<GLushort>(out.vertices.size()));
    if (fresh) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
  return out;
}

}  // namespace

ShapeMeshes::ShapeMeshes() {
  // A mesh's position in this list is the number Draw takes; the disc follows the shapes.
  const std::array<Triangles, kShapes + 1> sources = {Box(),  Sphere(), Capsule(), Round(0.5f, 0.5f, 1, 16),
                                                      Plane(), Round(0.5f, 0, 0.5f, 16), Roof(),  Disc()};
  glGenBuffers(1, &instanceBuffer);
  for (size_t i = 0; i < sources.size(); ++i) {
    Mesh& m = meshes[i];
    Indexed mesh = Index(sources[i]);
    m.count = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(Vertex), mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    // The vertex array records this binding, so it must be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(GLushort), mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
    // Per instance: the model matrix as four columns (2..5), then the colour (6).
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Each attribute pointer keeps the buffer bound when it is set, so these read the instance
    // buffer while 0 and 1 stay on the mesh's own. A divisor of 1 advances them once per instance.
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(2 + c);
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offsetof(Instance, model) + c * 4 * sizeof(float)));
      glVertexAttribDivisor(2 + c, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
  }
  glBindVertexArray(0);
}

// SdlApp::Close resets the scene before it deletes the context, which these calls still need.
ShapeMeshes::~ShapeMeshes() {
  for (Mesh& m : meshes) {
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &instanceBuffer);
}

void ShapeMeshes::Draw(int mesh, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Replaces the whole store under the same buffer name, so the vertex arrays need no new setup
  // and earlier draws keep their data.
  glBufferData(GL_ARRAY_BUFFER, instances.size() * sizeof(Instance), instances.data(), GL_STREAM_DRAW);
  glBindVertexArray(meshes[mesh].vao);
  glDrawElementsInstanced(GL_TRIANGLES, meshes[mesh].count, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
}

// Must agree with the builders above: the capsule is radius 0.5 plus lift 0.5, the cylinder is
// built with h = 1, and the plane is flat.
float ShapeMeshes::HalfHeight(Shape shape) {
  switch (shape) {
    case Shape::Capsule:
    case Shape::Cylinder: return 1;
    case Shape::Plane: return 0;
    default: return 0.5f;
  }
}

}  // namespace engine::sdl

