// The camera feed (the simulated room behind the game), the AR planes and feature points,
// and the line and point renderers.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ar/ArCameraManager.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArPointCloud.h"
#include "platform/ar/ArRig.h"
#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Texture.h"

namespace eng {

using gl::BatchMode;
using gl::BatchVertex;

namespace gl {

namespace {

// Share of the lights that comes back off the room's surfaces as ambient light.
constexpr float kBounce = 0.3f;
// How far the camera's white balance goes towards neutral (1: the lights' mix becomes white).
constexpr float kWhiteBalance = 0.6f;

// The feed's own program: the room's texture at its surface's colour, lit by the baked light
// and this moment's lights, then filmed - exposure and darker corners. (The moving grain is
// the post pass's: the picture itself stays the same while the phone and the lights do.)
const char* kFeedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aLightUv;
layout(location = 4) in vec4 aTint;  // rgb: colour over the texture's average; a: emission
uniform mat4 uMvp;
uniform vec3 uLightDir[3];    // towards each light
uniform vec3 uLightColor[3];  // colour x intensity
out vec2 vUv;
out vec2 vLightUv;
flat out vec4 vTint;
flat out vec3 vLit0;
flat out vec3 vLit1;
flat out vec3 vLit2;
void main() {
  vLit0 = uLightColor[0] * max(dot(aNormal, uLightDir[0]), 0.0);
  vLit1 = uLightColor[1] * max(dot(aNormal, uLightDir[1]), 0.0);
  vLit2 = uLightColor[2] * max(dot(aNormal, uLightDir[2]), 0.0);
  vTint = aTint;
  vUv = aUv;
  vLightUv = aLightUv;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFeedFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLightUv;
flat in vec4 vTint;
flat in vec3 vLit0;
flat in vec3 vLit1;
flat in vec3 vLit2;
uniform sampler2D uTex;
uniform sampler2D uLight;     // baked: r ambient share, g b a the lights' shares
uniform vec3 uAmbient;        // the room's ambient light and the light bounced off its surfaces
uniform vec3 uExposure;       // the exposure times the white balance's gains
uniform float uVignette;
uniform vec4 uViewport;       // x, y, width, height in pixels
out vec4 fragColor;
void main() {
  vec4 baked = texture(uLight, vLightUv);
  vec3 light = uAmbient * baked.r + vLit0 * baked.g + vLit1 * baked.b + vLit2 * baked.a + vec3(vTint.a);
  vec3 c = texture(uTex, vUv).rgb * vTint.rgb * light * uExposure;
  vec2 p = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
  c *= 1.0 - uVignette * smoothstep(0.35, 2.0, dot(p, p));
  fragColor = vec4(c, 1.0);
}
)";

// The room's depth alone: where virtual content is tested against the room at full size.
const char* kRoomDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

FeedGpu::~FeedGpu() {
  if (program) glDeleteProgram(program);
  if (depthProgram) glDeleteProgram(depthProgram);
  if (lightMap) glDeleteTextures(1, &lightMap);
  if (sampler) glDeleteSamplers(1, &sampler);
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
}

void FeedGpuDeleter::operator()(FeedGpu* f) const { delete f; }

}  // namespace gl

gl::FeedGpu* GlRenderer::Impl::FeedFor(const ArRoom& room, const std::shared_ptr<const ArFeedMesh>& mesh) {
  if (!feed) {
    feed.reset(new gl::FeedGpu());
    feed->program = gl::Link(gl::kFeedVertex, gl::kFeedFragment, "feed");
    feed->depthProgram = gl::Link(gl::kPositionVertex, gl::kRoomDepthFragment, "room depth");
    // The room's pictures are sampled from the nearest mip level: filtering between two levels
    // costs a software rasteriser more per pixel, and the grain hides the difference.
    glGenSamplers(1, &feed->sampler);
    glSamplerParameteri(feed->sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(feed->sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(feed->sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(feed->sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenTextures(1, &feed->lightMap);
    glGenVertexArrays(1, &feed->vao);
    glGenBuffers(1, &feed->vbo);
    glGenBuffers(1, &feed->ibo);
  }
  if (feed->program == 0 || feed->depthProgram == 0 || !mesh) return nullptr;
  if (feed->mesh == mesh) return feed.get();
  // A new room: upload its mesh, the triangles of each texture together (one draw each).
  feed->mesh = mesh;
  feed->groups.clear();
  glBindTexture(GL_TEXTURE_2D, feed->lightMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mesh->lightWidth, mesh->lightHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               mesh->light.data());
  gl::SampleClamped(true);
  std::vector<float> data;
  data.reserve(mesh->vertices.size() * 14);
  std::vector<Color> tint(room.surfaces.size(), Color::White());
  std::vector<int> owner(mesh->vertices.size(), -1);
  for (const ArFeedPart& part : mesh->parts)
    for (uint32_t k = part.first; k < part.first + part.count; ++k) owner[mesh->indices[k]] = part.surface;
  for (size_t si = 0; si < room.surfaces.size(); ++si) {
    const ArSurface& s = room.surfaces[si];
    Color avg = s.picture ? s.pictureAverage : Color::White();
    tint[si] = {s.color.r / std::max(0.02f, avg.r), s.color.g / std::max(0.02f, avg.g),
                s.color.b / std::max(0.02f, avg.b), s.emission};
  }
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    const ArFeedVertex& v = mesh->vertices[i];
    Color t = owner[i] >= 0 ? tint[static_cast<size_t>(owner[i])] : Color::White();
    data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x,
                             v.uv.y, v.lightUv.x, v.lightUv.y, t.r, t.g, t.b, t.a});
  }
  std::vector<uint32_t> indices;
  indices.reserve(mesh->indices.size());
  std::vector<bool> done(mesh->parts.size(), false);
  for (size_t a = 0; a < mesh->parts.size(); ++a) {
    if (done[a]) continue;
    const std::shared_ptr<Texture>& picture = room.surfaces[static_cast<size_t>(mesh->parts[a].surface)].picture;
    gl::FeedGpu::Group g{picture, static_cast<uint32_t>(indices.size()), 0};
    for (size_t b = a; b < mesh->parts.size(); ++b) {
      const ArFeedPart& part = mesh->parts[b];
      if (done[b] || room.surfaces[static_cast<size_t>(part.surface)].picture != picture) continue;
      done[b] = true;
      indices.insert(indices.end(), mesh->indices.begin() + part.first,
                     mesh->indices.begin() + part.first + part.count);
    }
    g.count = static_cast<uint32_t>(indices.size()) - g.first;
    feed->groups.push_back(g);
  }
  glBindVertexArray(feed->vao);
  glBindBuffer(GL_ARRAY_BUFFER, feed->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  const GLsizei stride = 14 * sizeof(float);
  const int sizes[5] = {3, 3, 2, 2, 4};
  size_t offset = 0;
  for (GLuint attr = 0; attr < 5; ++attr) {
    glEnableVertexAttribArray(attr);
    glVertexAttribPointer(attr, sizes[attr], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[attr]);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, feed->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  return feed.get();
}

bool GlRenderer::Impl::RoomDepthHidesContent(const Camera& camera) {
  if (camera.feedKeepsDepth) return true;
  ArPlatform* ar = world->FindService<ArPlatform>();
  ArRig* rig = ar != nullptr ? ar->MainRig() : nullptr;
  Camera* arCamera = rig != nullptr ? rig->GetCamera() : nullptr;
  const ArOcclusionManager* occlusion = arCamera != nullptr ? arCamera->GetComponent<ArOcclusionManager>() : nullptr;
  return occlusion != nullptr && occlusion->OccludesVirtualContent();
}

bool GlRenderer::Impl::PrepareFeed(gl::FeedGpu*& gpu, gl::FeedInputs& in) {
  ArPlatform* ar = world->FindService<ArPlatform>();
  if (ar == nullptr) return false;
  ArRig* rig = ar->MainRig();
  const ArRoom& room = ar->Room();
  gpu = FeedFor(room, ar->FeedMesh());
  if (gpu == nullptr) return false;
  in = gl::FeedInputs{};
  in.mesh = gpu->mesh.get();
  Mat4 sessionToWorld = rig ? rig->SessionToWorldMatrix() : Mat4::Identity();
  // The room is drawn 2 % further away along every view ray (a scale about the eye: the same
  // pixels, only the depth moves). Virtual content lying on a real surface - the car's floor
  // on the table, a plane on what it was found on - is then in front of it instead of
  // fighting it for the pixel, while anything more than a few centimetres behind a surface
  // is still hidden by it.
  Mat4 pushBack = orthographic
                      ? Mat4::Translate(camForward * 0.02f)
                      : Mat4::Translate(camPos) * Mat4::Scale({1.02f, 1.02f, 1.02f}) * Mat4::Translate(-camPos);
  const Mat4 mvp = viewProj * pushBack * sessionToWorld;
  std::copy(mvp.Data(), mvp.Data() + 16, in.mvp);

  // The lights of this moment (their colours and strengths; the shadows are baked).
  std::vector<ArLightState> lights = room.LightsAt(ar->RoomTime());
  for (size_t i = 0; i < lights.size() && i < ArBakeSettings::kMaxLights; ++i) {
    Vec3 towards = -lights[i].direction.Normalized();
    Color c = lights[i].EmittedColor() * lights[i].intensity;
    in.lightDirs[i * 3] = towards.x, in.lightDirs[i * 3 + 1] = towards.y, in.lightDirs[i * 3 + 2] = towards.z;
    in.lightColours[i * 3] = c.r, in.lightColours[i * 3 + 1] = c.g, in.lightColours[i * 3 + 2] = c.b;
  }
  // Light bounced off the room's surfaces arrives from everywhere, like the ambient light (and
  // is shaded by the same corners): a share of every light, so a wall facing away from the
  // window is not black. The filmed room's camera balances its white towards the lights' mix.
  Color ambient = room.ambientColor * room.ambientIntensity;
  Color mixed{0, 0, 0, 1};
  for (const ArLightState& l : lights) mixed = mixed + l.EmittedColor() * l.intensity;
  ambient = ambient + mixed * gl::kBounce;
  in.ambient[0] = ambient.r, in.ambient[1] = ambient.g, in.ambient[2] = ambient.b;
  Color balance = Color::White();
  if (room.camera.autoExposure && mixed.MaxColorComponent() > 0) {
    const float m = mixed.MaxColorComponent();
    auto gain = [&](float c) { return mathf::Lerp(1.0f, m / std::max(0.05f, c), gl::kWhiteBalance); };
    balance = {gain(mixed.r), gain(mixed.g), gain(mixed.b), 1};
    const float luma = balance.Grayscale();  // the balance moves colour, not brightness
    balance = {balance.r / luma, balance.g / luma, balance.b / luma, 1};
  }
  // The phone camera's exposure, whichever camera shows the feed.
  float exposure = 1;
  if (Camera* arCamera = rig != nullptr ? rig->GetCamera() : nullptr)
    if (const ArCameraManager* cm = arCamera->GetComponent<ArCameraManager>()) exposure = cm->Exposure();
  in.exposure[0] = exposure * balance.r, in.exposure[1] = exposure * balance.g, in.exposure[2] = exposure * balance.b;
  // One vignette over the picture: the post pass's when it has one, else the camera's.
  in.vignette = postVignette ? 0.0f : room.camera.vignette;
  glGetIntegerv(GL_VIEWPORT, in.viewport);
  // The grain moves every frame (by the frame count, so a headless run repeats it).
  const uint32_t frame = static_cast<uint32_t>(world->GetTime().frameCount);
  feedShiftX = static_cast<int>((frame * 37u) % 64u);
  feedShiftY = static_cast<int>((frame * 23u + 11u) % 64u);
  feedGrain = room.camera.grain;
  return true;
}

namespace {

// The room's front faces only (the inside of a box is see-through, as in the room's ray
// casts; surfaces are clockwise from the front, as our triangles), never cut by the far plane:
// the feed is what the phone's camera films, however far a scaled rig puts the room's walls.
void BeginRoomDraw(const gl::FeedGpu& gpu) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_CLAMP);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glBindVertexArray(gpu.vao);
}

void EndRoomDraw() {
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_CLAMP);
}

}  // namespace

void GlRenderer::Impl::DrawCameraFeed(gl::FeedGpu& gpu, const gl::FeedInputs& in) {
  unsigned p = gpu.program;
  glUseProgram(p);
  glUniformMatrix4fv(programs.Loc(p, "uMvp"), 1, GL_FALSE, in.mvp);
  glUniform3fv(programs.Loc(p, "uAmbient"), 1, in.ambient);
  glUniform3fv(programs.Loc(p, "uLightDir"), ArBakeSettings::kMaxLights, in.lightDirs);
  glUniform3fv(programs.Loc(p, "uLightColor"), ArBakeSettings::kMaxLights, in.lightColours);
  glUniform3fv(programs.Loc(p, "uExposure"), 1, in.exposure);
  glUniform1f(programs.Loc(p, "uVignette"), in.vignette);
  glUniform4f(programs.Loc(p, "uViewport"), static_cast<float>(in.viewport[0]), static_cast<float>(in.viewport[1]),
              static_cast<float>(std::max(1, in.viewport[2])), static_cast<float>(std::max(1, in.viewport[3])));
  glUniform1i(programs.Loc(p, "uTex"), 0);
  glUniform1i(programs.Loc(p, "uLight"), 2);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, gpu.lightMap);
  BeginRoomDraw(gpu);
  glBindSampler(0, gpu.sampler);
  for (const gl::FeedGpu::Group& g : gpu.groups) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.picture ? TextureId(g.picture) : whiteTexture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(g.first) * sizeof(uint32_t)));
  }
  glBindSampler(0, 0);
  EndRoomDraw();
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  ++stats->feedDraws;
}

void GlRenderer::Impl::DrawRoomDepth(gl::FeedGpu& gpu, const gl::FeedInputs& in) {
  const unsigned p = gpu.depthProgram;
  glUseProgram(p);
  glUniformMatrix4fv(programs.Loc(p, "uMvp"), 1, GL_FALSE, in.mvp);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  BeginRoomDraw(gpu);
  uint32_t count = 0;
  for (const gl::FeedGpu::Group& g : gpu.groups) count = std::max(count, g.first + g.count);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
  EndRoomDraw();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

bool GlRenderer::Impl::HasArTrackables(Camera& camera) {
  World& w = *world;
  ArPlatform* ar = w.FindService<ArPlatform>();
  ArRig* rig = ar != nullptr ? ar->MainRig() : nullptr;
  if (rig != nullptr && rig->GetCamera() != &camera) return false;
  for (ArPlane* plane : w.FindObjectsOfType<ArPlane>())
    if (plane->IsActiveAndEnabled() && layers::Contains(cullingMask, plane->Owner().Layer())) return true;
  for (ArPointCloud* cloud : w.FindObjectsOfType<ArPointCloud>())
    if (cloud->IsActiveAndEnabled() && layers::Contains(cullingMask, cloud->Owner().Layer()) && cloud->Count() > 0)
      return true;
  return false;
}

void GlRenderer::Impl::DrawArTrackables(Camera& camera) {
  World& w = *world;
  // Planes and feature points belong to the AR view: a camera riding in the scene (a car's
  // driver or chase camera) shows the room and the game, not what the phone has detected.
  ArPlatform* ar = w.FindService<ArPlatform>();
  ArRig* rig = ar != nullptr ? ar->MainRig() : nullptr;
  if (rig != nullptr && rig->GetCamera() != &camera) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);

  // AR planes: a translucent fill and an outline; limited ones dimmer.
  for (ArPlane* plane : w.FindObjectsOfType<ArPlane>()) {
    if (!plane->IsActiveAndEnabled() || !layers::Contains(cullingMask, plane->Owner().Layer())) continue;
    std::vector<Vec3> ring = plane->WorldBoundary();
    if (ring.size() < 3) continue;
    bool tracked = plane->GetTrackingState() == TrackingState::Tracking;
    Color fill = tracked ? Color(1.0f, 0.85f, 0.35f, 0.28f) : Color(1.0f, 1.0f, 1.0f, 0.12f);
    Color edge = tracked ? Color(1.0f, 0.8f, 0.2f, 0.95f) : Color(1.0f, 1.0f, 1.0f, 0.5f);
    Vec3 centre = plane->Center();
    for (size_t i = 0; i < ring.size(); ++i) {
      Vec3 a = ring[i], b = ring[(i + 1) % ring.size()];
      batch.push_back(BatchVertex{centre.x, centre.y, centre.z, 0, 0, fill.r, fill.g, fill.b, fill.a});
      batch.push_back(BatchVertex{a.x, a.y, a.z, 0, 0, fill.r, fill.g, fill.b, fill.a});
      batch.push_back(BatchVertex{b.x, b.y, b.z, 0, 0, fill.r, fill.g, fill.b, fill.a});
    }
    Flush(whiteTexture, BatchMode::Texture, viewProj);
    for (size_t i = 0; i < ring.size(); ++i) {
      Vec3 a = ring[i], b = ring[(i + 1) % ring.size()];
      Vec3 mid = (a + b) * 0.5f;
      Vec3 toCam = orthographic ? -camForward : (camPos - mid);
      Vec3 side = Vec3::Cross(b - a, toCam).Normalized() * (1.5f * WorldPerPixel(Vec3::Dot(mid - camPos, camForward)));
      Quad(a - side, b - side, b + side, a + side, edge);
    }
    Flush(whiteTexture, BatchMode::Texture, viewProj);
    ++stats->planes;
  }
  // Feature points as small dots.
  for (ArPointCloud* cloud : w.FindObjectsOfType<ArPointCloud>()) {
    if (!cloud->IsActiveAndEnabled() || !layers::Contains(cullingMask, cloud->Owner().Layer())) continue;
    for (int i = 0; i < cloud->Count(); ++i) {
      Vec3 p = cloud->WorldPosition(i);
      float depth = Vec3::Dot(p - camPos, camForward);
      if (depth <= 0) continue;
      float s = 3.0f * WorldPerPixel(depth);
      Vec3 r = camRight * s, u = camUp * s;
      Quad(p - r - u, p - r + u, p + r + u, p + r - u, Color(1.0f, 0.95f, 0.3f, 0.95f));
      ++stats->featurePoints;
    }
    Flush(whiteTexture, BatchMode::Dot, viewProj);
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::Impl::DrawTrackables(Camera& camera) {
  World& w = *world;
  // A camera with the feed drew the planes and points with it, against the room's depth.
  if (!camera.showsCameraFeed) DrawArTrackables(camera);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (LineRenderer* lr : w.FindObjectsOfType<LineRenderer>()) {
    if (!lr->IsActiveAndEnabled() || !layers::Contains(cullingMask, lr->Owner().Layer()) || lr->positions.size() < 2)
      continue;
    Mat4 toWorld = lr->useWorldSpace ? Mat4::Identity() : lr->GetTransform().LocalToWorldMatrix();
    size_t n = lr->positions.size();
    size_t segments = lr->loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
      Vec3 a = toWorld.MultiplyPoint3x4(lr->positions[i]);
      Vec3 b = toWorld.MultiplyPoint3x4(lr->positions[(i + 1) % n]);
      Vec3 mid = (a + b) * 0.5f;
      Vec3 toCam = orthographic ? -camForward : (camPos - mid);
      Vec3 side = Vec3::Cross(b - a, toCam).Normalized();
      float half = 0.5f * lr->widthPixels * WorldPerPixel(Vec3::Dot(mid - camPos, camForward));
      Vec3 o = side * half;
      Quad(a - o, b - o, b + o, a + o, lr->color);
    }
    Flush(whiteTexture, BatchMode::Texture, viewProj);
  }
  for (PointsRenderer* pr : w.FindObjectsOfType<PointsRenderer>()) {
    if (!pr->IsActiveAndEnabled() || !layers::Contains(cullingMask, pr->Owner().Layer())) continue;
    Mat4 toWorld = pr->useWorldSpace ? Mat4::Identity() : pr->GetTransform().LocalToWorldMatrix();
    for (const Vec3& lp : pr->positions) {
      Vec3 p = toWorld.MultiplyPoint3x4(lp);
      float depth = Vec3::Dot(p - camPos, camForward);
      if (depth <= 0) continue;
      float s = 0.5f * pr->sizePixels * WorldPerPixel(depth);
      Vec3 r = camRight * s, u = camUp * s;
      Quad(p - r - u, p - r + u, p + r + u, p + r - u, pr->color);
    }
    Flush(whiteTexture, BatchMode::Dot, viewProj);
  }
  glDepthMask(GL_TRUE);
}

}  // namespace eng
