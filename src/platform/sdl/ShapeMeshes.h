// GPU meshes of the primitive shapes, each drawn many times in one instanced call.
//
// Unit sizes, centred on the object: box 1; sphere 1 across; capsule and cylinder 1 across and 2 tall;
// plane 10 x 10 lying at y = 0; cone 1 across and 1 tall; roof 1 x 1 x 1 with its ridge along x. A flat disc
// 1 across serves blob shadows.
#pragma once
#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/view/Renderer.h"
#include "platform/sdl/GlShader.h"
#include "platform/sdl/Mat4.h"

namespace engine::sdl {

class ShapeMeshes {
 public:
  static constexpr int kShapes = 7;
  static constexpr int kDisc = kShapes;  // the shadow disc, after the renderer shapes

  struct Instance {
    Mat4 model;
    Color color;
  };

  ShapeMeshes();
  ~ShapeMeshes();
  ShapeMeshes(const ShapeMeshes&) = delete;
  ShapeMeshes& operator=(const ShapeMeshes&) = delete;

  // One draw call for all instances of a mesh; the caller has bound its program.
  void Draw(int mesh, const std::vector<Instance>& instances);
  // Distance from the centre down to the bottom of a unit shape.
  static float HalfHeight(Shape shape);

 private:
  struct Mesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei count = 0;
  };
  std::array<Mesh, kShapes + 1> meshes;
  GLuint instanceBuffer = 0;
};

}  // namespace engine::sdl
