// Draws the loaded scenes from the current camera: sky, lit primitive shapes (instanced per shape), blob shadows.
#pragma once
#include <array>
#include <vector>

#include "platform/sdl/GlShader.h"
#include "platform/sdl/ShapeMeshes.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer {
 public:
  SceneRenderer();
  // Draws into the bound framebuffer of `width` x `height` pixels.
  void Draw(World& world, int width, int height);
  // Draw calls made by the last Draw (sky, shapes and shadows).
  int lastDrawCalls = 0;

 private:
  void Collect();
  void Add(const Renderer& r);
  void DrawSky(Color background);

  GlShader shapes, sky;
  ShapeMeshes meshes;
  GLuint skyVao = 0;
  std::array<std::vector<ShapeMeshes::Instance>, ShapeMeshes::kShapes> batches;
  std::vector<ShapeMeshes::Instance> shadows;
};

}  // namespace engine::sdl
