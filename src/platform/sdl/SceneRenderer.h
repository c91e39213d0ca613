// Draws the loaded scenes from the current camera: lit primitive shapes (instanced per shape, nearest first) with
// the directional light's shadow from a depth map framed around where the camera looks, distance haze, the sky
// where no shape is, blob shadows.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "platform/sdl/GlShader.h"
#include "platform/sdl/ShapeMeshes.h"

namespace engine {
class Camera;
class Light;
class Renderer;
class World;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  // Draws into the bound framebuffer of `width` x `height` pixels.
  void Draw(World& world, int width, int height);
  // Draw calls made by the last Draw (shadow map, sky, shapes and blob shadows).
  int lastDrawCalls = 0;

 private:
  void Collect(const Camera& cam);
  // Fills the batches with the shapes whose bounding spheres meet the view-projection's volume.
  void Cull(const Mat4& vp);
  void NearFirst(Vector3 eye);
  void DrawBatch(int shape);
  static const Light* LightFor(const Camera& cam);
  void Add(const Renderer& r);
  void DrawSky(Color background);
  Mat4 LightViewProjection(const Camera& cam, Vector3 toLight) const;
  bool ShadowUnchanged(const Mat4& lightVp);
  void DrawShadowMap(const Mat4& lightVp);
  void DrawBlobs();
  void DrawShapes(const Camera& cam, int width, int height);
  void BuildShapePass();

  // Built on the first frame that uses them: a software driver's first frame should not wait for programs
  // (nor a shadow map) that it does not draw with.
  std::optional<GlShader> shapes, depth, sky;
  std::optional<ShapeMeshes> meshes;
  GLuint skyVao = 0, shadowMap = 0, shadowFbo = 0;
  struct Placed {
    ShapeMeshes::Instance instance;
    Vector3 centre;
    float radius;
  };
  std::array<std::vector<Placed>, ShapeMeshes::kShapes> placed;  // every shape of the frame
  std::array<std::vector<ShapeMeshes::Instance>, ShapeMeshes::kShapes> batches;  // those one pass draws
  std::vector<ShapeMeshes::Instance> shadows;
  std::array<std::vector<float>, 2> shadowInputs;  // this frame's and those the map was last drawn from
};

}  // namespace engine::sdl
