// The camera feed (the simulated room behind the game), the AR planes and feature points,
// and the line and point renderers.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArPointCloud.h"
#include "platform/ar/ArRig.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/gl/GlImpl.h"

namespace eng {

using gl::BatchMode;
using gl::BatchVertex;

namespace {

// Ear clipping of a simple polygon given in 2-D (any winding). Returns index triples.
std::vector<int> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> out;
  int n = static_cast<int>(pts.size());
  if (n < 3) return out;
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2& a = pts[static_cast<size_t>(i)];
    const Vec2& b = pts[static_cast<size_t>((i + 1) % n)];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = area >= 0 ? i : n - 1 - i;  // make it counter-clockwise
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  int guard = 0;
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    size_t m = idx.size();
    for (size_t i = 0; i < m; ++i) {
      int i0 = idx[(i + m - 1) % m], i1 = idx[i], i2 = idx[(i + 1) % m];
      Vec2 a = pts[static_cast<size_t>(i0)], b = pts[static_cast<size_t>(i1)], c = pts[static_cast<size_t>(i2)];
      if (cross(a, b, c) <= 1e-9f) continue;  // reflex or degenerate corner
      bool inside = false;
      for (size_t k = 0; k < m && !inside; ++k) {
        int j = idx[k];
        if (j == i0 || j == i1 || j == i2) continue;
        Vec2 p = pts[static_cast<size_t>(j)];
        inside = cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
      }
      if (inside) continue;
      out.insert(out.end(), {i0, i1, i2});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: give up on the rest rather than loop
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace

bool GlRenderer::Impl::RoomDepthHidesContent(const Camera& camera) {
  if (camera.feedKeepsDepth) return true;
  ArPlatform* ar = world->FindService<ArPlatform>();
  ArRig* rig = ar != nullptr ? ar->MainRig() : nullptr;
  Camera* arCamera = rig != nullptr ? rig->GetCamera() : nullptr;
  const ArOcclusionManager* occlusion = arCamera != nullptr ? arCamera->GetComponent<ArOcclusionManager>() : nullptr;
  return occlusion != nullptr && occlusion->OccludesVirtualContent();
}

void GlRenderer::Impl::DrawCameraFeed(Camera& camera) {
  ArPlatform* ar = world->FindService<ArPlatform>();
  if (ar == nullptr) return;
  ArRig* rig = ar->MainRig();
  const ArRoom& room = ar->Room();
  glClearColor(0.08f, 0.08f, 0.09f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Mat4 sessionToWorld = rig ? rig->SessionToWorldMatrix() : Mat4::Identity();
  // The room is drawn 2 % further away along every view ray (a scale about the eye: the same
  // pixels, only the depth moves). Virtual content lying on a real surface - the car's floor
  // on the table, a plane on what it was found on - is then in front of it instead of
  // fighting it for the pixel, while anything more than a few centimetres behind a surface
  // is still hidden by it.
  Mat4 pushBack = orthographic ? Mat4::Translate(camForward * 0.02f)
                               : Mat4::Translate(camPos) * Mat4::Scale({1.02f, 1.02f, 1.02f}) * Mat4::Translate(-camPos);
  Mat4 mvp = viewProj * pushBack * sessionToWorld;
  std::vector<ArLightState> lights = room.LightsAt(ar->RoomTime());
  Color ambient = room.ambientColor * room.ambientIntensity;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The feed is what the phone's camera films: never cut by the far plane, however far a
  // scaled rig puts the room's walls (the depth is cleared after the feed anyway).
  glEnable(GL_DEPTH_CLAMP);
  // Only the front of a surface is seen (the inside of a box is see-through, as in the room's
  // ray casts). Surfaces are clockwise from the front, as our triangles.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const ArSurface& surface : room.surfaces) {
    if (surface.vertices.size() < 3) continue;
    Vec3 n = surface.normal.Normalized();
    Color light = ambient;
    for (const ArLightState& l : lights) {
      float d = std::max(0.0f, Vec3::Dot(n, -l.direction.Normalized()));
      light = light + l.EmittedColor() * (l.intensity * d);
    }
    Color c = surface.color * light;
    // A frame in the surface's plane for the triangulation. Seen from the front this frame is
    // mirrored (ax points left), so the counter-clockwise triangles of the ear clipping come
    // out clockwise on screen, like every front face.
    Vec3 ref = std::fabs(n.y) < 0.9f ? Vec3::Up() : Vec3::Forward();
    Vec3 ax = Vec3::Cross(ref, n).Normalized(), ay = Vec3::Cross(n, ax);
    std::vector<Vec2> flat;
    for (const Vec3& v : surface.vertices) flat.push_back({Vec3::Dot(v, ax), Vec3::Dot(v, ay)});
    for (int i : Triangulate(flat)) {
      const Vec3& v = surface.vertices[static_cast<size_t>(i)];
      batch.push_back(BatchVertex{v.x, v.y, v.z, 0, 0, c.r, c.g, c.b, 1});
    }
  }
  Flush(whiteTexture, BatchMode::Texture, mvp);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_CLAMP);
  ++stats->feedFrames;
  // What the phone has detected lies on the room's surfaces: drawn against the room's depth,
  // so the table hides the part of the floor's plane behind it, occlusion on or off.
  DrawArTrackables(camera);
  // The room's depth stays for the virtual content only while it is to hide what lies behind
  // the room's surfaces (occlusion, or the room as a plain 3-D scene).
  if (!RoomDepthHidesContent(camera)) glClear(GL_DEPTH_BUFFER_BIT);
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
    if (!lr->IsActiveAndEnabled() || !layers::Contains(cullingMask, lr->Owner().Layer()) || lr->positions.size() < 2) continue;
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
