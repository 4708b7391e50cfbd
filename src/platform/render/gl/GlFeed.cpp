// The camera feed (the real world behind the game) and the line and point renderers that
// show AR planes and feature points.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/CameraFeed.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/gl/GlImpl.h"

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

void GlRenderer::Impl::DrawCameraFeed(Camera&) {
  CameraFeed* feed = CameraFeed::Find(*world);
  if (feed == nullptr || !feed->enabled) return;
  glClearColor(feed->background.r, feed->background.g, feed->background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Mat4 mvp = viewProj * feed->sessionToWorld;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Only the front of a surface is seen (the inside of a box is see-through, as in the room's
  // ray casts). Polygons are clockwise from the front.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const FeedPolygon& poly : feed->polygons) {
    if (poly.vertices.size() < 3) continue;
    Vec3 n = poly.normal.Normalized();
    Color light = feed->ambient;
    for (const FeedLight& l : feed->lights) {
      float d = std::max(0.0f, Vec3::Dot(n, -l.direction.Normalized()));
      light = light + l.color * d;
    }
    Color c = poly.color * light;
    c.a = 1;
    // A frame in the polygon's plane for triangulation and planar texture coordinates.
    Vec3 ref = std::fabs(n.y) < 0.9f ? Vec3::Up() : Vec3::Forward();
    Vec3 ax = Vec3::Cross(ref, n).Normalized(), ay = Vec3::Cross(n, ax);
    std::vector<Vec2> flat;
    for (const Vec3& v : poly.vertices) flat.push_back({Vec3::Dot(v, ax), Vec3::Dot(v, ay)});
    for (int i : Triangulate(flat)) {
      const Vec3& v = poly.vertices[static_cast<size_t>(i)];
      const Vec2& f = flat[static_cast<size_t>(i)];
      batch.push_back(BatchVertex{v.x, v.y, v.z, f.x, f.y, c.r, c.g, c.b, 1});
    }
    // The batch order must stay the polygon's clockwise order; ear clipping made it
    // counter-clockwise in the (ax, ay) frame, which seen from the front is clockwise.
    if (poly.texture) Flush(TextureId(poly.texture), BatchMode::Texture, mvp);
  }
  Flush(whiteTexture, BatchMode::Texture, mvp);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::Impl::DrawTrackables(Camera&) {
  World& w = *world;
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
    ++stats->planes;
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
      ++stats->featurePoints;
    }
    Flush(whiteTexture, BatchMode::Dot, viewProj);
  }
  glDepthMask(GL_TRUE);
}

}  // namespace eng
