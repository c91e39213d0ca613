#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Animator.h"
#include "platform/view/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/view/Light.h"
#include "platform/view/Renderer.h"
#include "platform/core/World.h"

namespace engine::sdl {
namespace {

const char* kShapeVertex = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 tint;
void main() {
  worldNormal = transpose(inverse(mat3(model))) * normal;
  tint = color;
  gl_Position = viewProjection * model * vec4(position, 1.0);
})";

const char* kShapeFragment = R"(in vec3 worldNormal;
in vec4 tint;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform bool unlit;
out vec4 fragColor;
void main() {
  if (unlit) { fragColor = tint; return; }
  float diffuse = max(dot(normalize(worldNormal), toLight), 0.0);
  fragColor = vec4(tint.rgb * (ambient + lightColor * diffuse), 1.0);
})";

// A full-screen triangle shaded from the horizon colour to the zenith colour.
const char* kSkyVertex = R"(out float height;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  height = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFragment = R"(in float height;
uniform vec3 zenith;
uniform vec3 horizon;
out vec4 fragColor;
void main() { fragColor = vec4(mix(horizon, zenith, clamp(height, 0.0, 1.0)), 1.0); })";

// Walking and running show as a bob and a forward-back sway of the object, phased by the animator's clock.
Mat4 StrideOf(const GameObject& go) {
  const Animator* a = nullptr;
  for (const Transform* t = &go.transform; t && !a; t = t->parent()) a = t->gameObject().GetComponent<Animator>();
  if (!a || !a->isActiveAndEnabled()) return {};
  bool run = a->GetBool("run");
  if (!run && !a->GetBool("walk")) return {};
  float rate = run ? 14.0f : 9.0f, lift = run ? 0.09f : 0.05f, sway = run ? 7.0f : 4.0f;
  float phase = a->clock * rate;
  return Mat4::TRS({0, lift * std::fabs(std::sin(phase)), 0}, Quaternion::Euler(sway * std::sin(phase), 0, 0),
                   Vector3::One());
}

}  // namespace

SceneRenderer::SceneRenderer() : shapes(kShapeVertex, kShapeFragment), sky(kSkyVertex, kSkyFragment) {
  glGenVertexArrays(1, &skyVao);
}

void SceneRenderer::Add(const Renderer& r) {
  const GameObject& go = r.gameObject();
  Vector3 pos = go.transform.position(), scale = go.transform.lossyScale();
  Quaternion rot = go.transform.rotation();
  batches[static_cast<int>(r.shape)].push_back({Mat4::TRS(pos, rot, Vector3::One()) * StrideOf(go) *
                                                    Mat4::TRS({}, {}, scale),
                                                r.EffectiveColor()});
  if (!r.castShadow) return;
  float across = 1.3f * std::max(std::fabs(scale.x), std::fabs(scale.z));
  Vector3 foot{pos.x, pos.y - ShapeMeshes::HalfHeight(r.shape) * std::fabs(scale.y) + 0.02f, pos.z};
  shadows.push_back({Mat4::TRS(foot, {}, {across, 1, across}), {0, 0, 0, 0.35f}});
}

void SceneRenderer::Collect(World& world) {
  for (auto& b : batches) b.clear();
  shadows.clear();
  auto visit = [&](const Scene& s) {
    for (auto& go : s.Objects()) {
      if (!go->activeInHierarchy()) continue;
      for (auto& c : go->Components())
        if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->isActiveAndEnabled()) Add(*r);
    }
  };
  for (auto& s : world.LoadedScenes()) visit(*s);
  visit(world.PersistentScene());
}

void SceneRenderer::DrawSky(Color bg) {
  sky.Use();
  glUniform3f(sky.Uniform("zenith"), bg.r * 0.85f, bg.g * 0.9f, bg.b);
  glUniform3f(sky.Uniform("horizon"), bg.r + (1 - bg.r) * 0.45f, bg.g + (1 - bg.g) * 0.45f, bg.b + (1 - bg.b) * 0.45f);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void SceneRenderer::Draw(World& world, int width, int height) {
  lastDrawCalls = 0;
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Camera* cam = Camera::current();
  if (!cam) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  DrawSky(cam->backgroundColor);
  ++lastDrawCalls;

  const Transform& ct = cam->transform();
  Mat4 vp = Mat4::Perspective(cam->fieldOfView, float(width) / float(std::max(height, 1)), cam->nearClipPlane,
                              cam->farClipPlane) *
            Mat4::View(ct.position(), ct.rotation());
  const Light* light = world.FindObjectOfType<Light>();
  Vector3 toLight = light ? -light->transform().forward() : Vector3{0.3f, 0.9f, -0.3f}.Normalized();
  Color lc = light ? light->color : Color{1, 1, 1, 1}, amb = light ? light->ambient : Color{0.4f, 0.4f, 0.45f, 1};
  float li = light ? light->intensity : 1;

  Collect(world);
  shapes.Use();
  glUniformMatrix4fv(shapes.Uniform("viewProjection"), 1, GL_FALSE, vp.m.data());
  glUniform3f(shapes.Uniform("toLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(shapes.Uniform("lightColor"), lc.r * li, lc.g * li, lc.b * li);
  glUniform3f(shapes.Uniform("ambient"), amb.r, amb.g, amb.b);
  glUniform1i(shapes.Uniform("unlit"), 0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  for (int s = 0; s < ShapeMeshes::kShapes; ++s)
    if (!batches[s].empty()) {
      meshes.Draw(s, batches[s]);
      ++lastDrawCalls;
    }
  if (shadows.empty()) return;
  // Shadows blend over the ground without writing depth, nudged toward the eye so they never flicker.
  glUniform1i(shapes.Uniform("unlit"), 1);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  meshes.Draw(ShapeMeshes::kDisc, shadows);
  ++lastDrawCalls;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::sdl
