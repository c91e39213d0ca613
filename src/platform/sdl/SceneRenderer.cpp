#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/view/Camera.h"
#include "platform/view/Light.h"
#include "platform/view/Renderer.h"

namespace engine::sdl {
namespace {

constexpr int kShadowSize = 1024;

const char* kShapeVertex = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform vec3 eye;
out vec3 worldNormal;
out vec3 fromEye;
out vec3 lightPosition;
flat out vec4 tint;
void main() {
  vec4 world = model * vec4(position, 1.0);
  // A model is rotation times axis scale, so dividing by the squared scale gives the inverse transpose's normal.
  mat3 m = mat3(model);
  worldNormal = m * (normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  fromEye = world.xyz - eye;
  // The light's projection is orthographic: w stays 1, so its texture coordinates interpolate as they are.
  lightPosition = (lightViewProjection * world).xyz * 0.5 + 0.5;
  tint = color;
  gl_Position = viewProjection * world;
})";

// Lambert light through the shadow map (one tap, filtered by the comparison sampler), a sky-to-ground ambient,
// haze with distance. A shape has one colour, so it is not interpolated.
const char* kShapeFragment = R"(precision highp sampler2DShadow;
in vec3 worldNormal;
in vec3 fromEye;
in vec3 lightPosition;
flat in vec4 tint;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 haze;
uniform bool unlit;
uniform sampler2DShadow shadowMap;
out vec4 fragColor;
float Lit(float facing) {
  vec3 p = lightPosition;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(shadowMap, vec3(p.xy, p.z - 0.0008 - 0.002 * (1.0 - facing)));
}
void main() {
  if (unlit) { fragColor = tint; return; }
  vec3 n = normalize(worldNormal);
  float facing = clamp(dot(n, toLight), 0.0, 1.0);
  float diffuse = facing > 0.0 ? facing * Lit(facing) : 0.0;
  vec3 sky = ambient * mix(0.6, 1.15, n.y * 0.5 + 0.5);
  vec3 lit = tint.rgb * (sky + lightColor * diffuse);
  float far = clamp((length(fromEye) - 40.0) / 140.0, 0.0, 0.75);
  fragColor = vec4(mix(lit, haze, far), 1.0);
})";

const char* kDepthVertex = R"(layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * model * vec4(position, 1.0); })";

const char* kDepthFragment = R"(void main() {})";

// A full-screen triangle shaded from the horizon colour to the zenith colour, at the far plane: drawn after the
// shapes, it shades only the pixels none of them covers.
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

// Radius of the sphere round each unit shape (in ShapeMeshes' order), for culling.
constexpr std::array<float, ShapeMeshes::kShapes> kUnitRadius = {0.87f, 0.5f, 1.12f, 1.12f, 7.08f, 0.71f, 0.87f};

// The six planes of a view-projection's clip volume, normalised so a plane's value at a point is its distance.
std::array<std::array<float, 4>, 6> FrustumOf(const Mat4& vp) {
  std::array<std::array<float, 4>, 6> planes;
  for (int i = 0; i < 6; ++i) {
    int row = i / 2;
    float sign = i % 2 ? -1.0f : 1.0f;
    float length = 0;
    for (int c = 0; c < 4; ++c) planes[i][c] = vp.at(3, c) + sign * vp.at(row, c);
    for (int c = 0; c < 3; ++c) length += planes[i][c] * planes[i][c];
    length = std::sqrt(length);
    for (float& v : planes[i]) v /= length;
  }
  return planes;
}

Color HorizonOf(Color bg) {
  return {bg.r + (1 - bg.r) * 0.45f, bg.g + (1 - bg.g) * 0.45f, bg.b + (1 - bg.b) * 0.45f, 1};
}

// glOrtho's box, in eye-space units: x and y across, near and far as distances ahead.
Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
  Mat4 r;
  r.m = {2 / (right - left), 0, 0, 0, 0, 2 / (top - bottom), 0, 0, 0, 0, -2 / (farZ - nearZ), 0,
         -(right + left) / (right - left), -(top + bottom) / (top - bottom), -(farZ + nearZ) / (farZ - nearZ), 1};
  return r;
}

}  // namespace

SceneRenderer::SceneRenderer() { glGenVertexArrays(1, &skyVao); }

SceneRenderer::~SceneRenderer() {
  glDeleteFramebuffers(1, &shadowFbo);
  glDeleteTextures(1, &shadowMap);
  glDeleteVertexArrays(1, &skyVao);
}

void SceneRenderer::BuildShapePass() {
  shapes.emplace(kShapeVertex, kShapeFragment);
  depth.emplace(kDepthVertex, kDepthFragment);
  meshes.emplace();
  glGenTextures(1, &shadowMap);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void SceneRenderer::Add(const Renderer& r) {
  const GameObject& go = r.gameObject();
  Vector3 pos = go.transform.position(), scale = go.transform.lossyScale();
  int shape = static_cast<int>(r.shape);
  float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  placed[shape].push_back({{Mat4::TRS(pos, go.transform.rotation(), scale), r.EffectiveColor()}, pos,
                           kUnitRadius[shape] * largest});
  if (!r.castShadow) return;
  float across = 1.3f * std::max(std::fabs(scale.x), std::fabs(scale.z));
  Vector3 foot{pos.x, pos.y - ShapeMeshes::HalfHeight(r.shape) * std::fabs(scale.y) + 0.02f, pos.z};
  shadows.push_back({Mat4::TRS(foot, {}, {across, 1, across}), {0, 0, 0, 0.35f}});
}

void SceneRenderer::Collect(const Camera& cam) {
  for (auto& p : placed) p.clear();
  shadows.clear();
  const Scene* only = cam.ownSceneOnly ? &cam.gameObject().scene() : nullptr;
  for (const Renderer* r : Renderer::allRenderers())
    if (!only || &r->gameObject().scene() == only) Add(*r);
}

const Light* SceneRenderer::LightFor(const Camera& cam) {
  if (cam.ownSceneOnly)
    for (const Light* l : Light::allLights())
      if (&l->gameObject().scene() == &cam.gameObject().scene()) return l;
  return Light::current();
}

void SceneRenderer::Cull(const Mat4& vp) {
  auto planes = FrustumOf(vp);
  for (int s = 0; s < ShapeMeshes::kShapes; ++s) {
    batches[s].clear();
    for (const Placed& p : placed[s]) {
      bool inside = std::all_of(planes.begin(), planes.end(), [&](const auto& n) {
        return n[0] * p.centre.x + n[1] * p.centre.y + n[2] * p.centre.z + n[3] >= -p.radius;
      });
      if (inside) batches[s].push_back(p.instance);
    }
  }
}

// Near shapes first: a pixel that a nearer shape already covers fails the depth test before it is shaded.
void SceneRenderer::NearFirst(Vector3 eye) {
  auto distance = [eye](const ShapeMeshes::Instance& i) {
    float x = i.model.m[12] - eye.x, y = i.model.m[13] - eye.y, z = i.model.m[14] - eye.z;
    return x * x + y * y + z * z;
  };
  for (auto& batch : batches)
    std::sort(batch.begin(), batch.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
}

void SceneRenderer::DrawSky(Color bg) {
  if (!sky) sky.emplace(kSkyVertex, kSkyFragment);
  sky->Use();
  Color horizon = HorizonOf(bg);
  glUniform3f(sky->Uniform("zenith"), bg.r * 0.85f, bg.g * 0.9f, bg.b);
  glUniform3f(sky->Uniform("horizon"), horizon.r, horizon.g, horizon.b);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++lastDrawCalls;
}

// The light's box covers the ground the camera looks at, grown with the camera's height above it; its centre
// moves in whole shadow-map texels, so shadow edges hold still while the camera follows the player.
Mat4 SceneRenderer::LightViewProjection(const Camera& cam, Vector3 toLight) const {
  const Transform& ct = cam.transform();
  Vector3 eye = ct.position(), ahead = ct.forward();
  float along = ahead.y < -0.05f ? std::min(eye.y / -ahead.y, 80.0f) : 25.0f;
  Vector3 focus = eye + ahead * along;
  float half = std::clamp(along * 0.9f, 12.0f, 32.0f);
  Mat4 view = Mat4::View({}, Quaternion::LookRotation(-toLight));
  float x = view.at(0, 0) * focus.x + view.at(0, 1) * focus.y + view.at(0, 2) * focus.z;
  float y = view.at(1, 0) * focus.x + view.at(1, 1) * focus.y + view.at(1, 2) * focus.z;
  float ahead2 = -(view.at(2, 0) * focus.x + view.at(2, 1) * focus.y + view.at(2, 2) * focus.z);
  float texel = 2 * half / kShadowSize;
  x = std::round(x / texel) * texel;
  y = std::round(y / texel) * texel;
  return Ortho(x - half, x + half, y - half, y + half, ahead2 - 120, ahead2 + 120) * view;
}

// What the shadow map shows: the light's box and every caster in it, shape by shape.
bool SceneRenderer::ShadowUnchanged(const Mat4& lightVp) {
  std::vector<float>& now = shadowInputs[0];
  now.assign(lightVp.m.begin(), lightVp.m.end());
  for (int s = 0; s < ShapeMeshes::kShapes; ++s) {
    if (s == static_cast<int>(Shape::Plane)) continue;
    now.push_back(float(batches[s].size()));
    for (const ShapeMeshes::Instance& i : batches[s]) now.insert(now.end(), i.model.m.begin(), i.model.m.end());
  }
  if (now == shadowInputs[1]) return true;
  std::swap(shadowInputs[0], shadowInputs[1]);
  return false;
}

// Drawn again only when the light's box or a caster in it changed: a still scene keeps last frame's map.
void SceneRenderer::DrawShadowMap(const Mat4& lightVp) {
  Cull(lightVp);
  if (ShadowUnchanged(lightVp)) return;
  GLint previous = 0, viewport[4];
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  depth->Use();
  glUniformMatrix4fv(depth->Uniform("viewProjection"), 1, GL_FALSE, lightVp.m.data());
  // Slope-scaled offset keeps lit faces from shadowing themselves; the ground only receives.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2, 4);
  for (int s = 0; s < ShapeMeshes::kShapes; ++s)
    if (s != static_cast<int>(Shape::Plane)) DrawBatch(s);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void SceneRenderer::DrawBatch(int shape) {
  if (batches[shape].empty()) return;
  meshes->Draw(shape, batches[shape]);
  ++lastDrawCalls;
}

void SceneRenderer::DrawBlobs() {
  // Blobs blend over the ground without writing depth, nudged toward the eye so they never flicker.
  shapes->Use();
  glUniform1i(shapes->Uniform("unlit"), 1);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  meshes->Draw(ShapeMeshes::kDisc, shadows);
  ++lastDrawCalls;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(World&, int width, int height) {
  lastDrawCalls = 0;
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Camera* cam = Camera::current();
  if (!cam) return;
  Collect(*cam);
  bool none = std::all_of(placed.begin(), placed.end(), [](const auto& p) { return p.empty(); });
  if (!none) DrawShapes(*cam, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  DrawSky(cam->backgroundColor);
  glDepthFunc(GL_LESS);
  if (!shadows.empty()) DrawBlobs();
  glDepthMask(GL_TRUE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The shadow map, then the shapes nearest first and the ground last.
void SceneRenderer::DrawShapes(const Camera& cam, int width, int height) {
  if (!shapes) BuildShapePass();
  const Light* light = LightFor(cam);
  Vector3 toLight = light ? -light->transform().forward() : Vector3{0.3f, 0.9f, -0.3f}.Normalized();
  Color lc = light ? light->color : Color{1, 1, 1, 1}, amb = light ? light->ambient : Color{0.4f, 0.4f, 0.45f, 1};
  float li = light ? light->intensity : 1;
  Mat4 lightVp = LightViewProjection(cam, toLight);
  // The meshes wind their faces one way (ShapeMeshes), so the sides facing away are never shaded.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  DrawShadowMap(lightVp);
  glDisable(GL_CULL_FACE);

  const Transform& ct = cam.transform();
  Vector3 eye = ct.position();
  Mat4 vp = Mat4::Perspective(cam.fieldOfView, float(width) / float(std::max(height, 1)), cam.nearClipPlane,
                              cam.farClipPlane) *
            Mat4::View(eye, ct.rotation());
  Color haze = HorizonOf(cam.backgroundColor);
  shapes->Use();
  glUniformMatrix4fv(shapes->Uniform("viewProjection"), 1, GL_FALSE, vp.m.data());
  glUniformMatrix4fv(shapes->Uniform("lightViewProjection"), 1, GL_FALSE, lightVp.m.data());
  glUniform3f(shapes->Uniform("toLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(shapes->Uniform("lightColor"), lc.r * li, lc.g * li, lc.b * li);
  glUniform3f(shapes->Uniform("ambient"), amb.r, amb.g, amb.b);
  glUniform3f(shapes->Uniform("eye"), eye.x, eye.y, eye.z);
  glUniform3f(shapes->Uniform("haze"), haze.r, haze.g, haze.b);
  glUniform1i(shapes->Uniform("unlit"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glUniform1i(shapes->Uniform("shadowMap"), 0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  Cull(vp);
  NearFirst(eye);
  // The ground lies behind everything else, so it goes last.
  constexpr int kGround = static_cast<int>(Shape::Plane);
  for (int s = 0; s < ShapeMeshes::kShapes; ++s)
    if (s != kGround) DrawBatch(s);
  DrawBatch(kGround);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine::sdl
