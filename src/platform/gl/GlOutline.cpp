// Outlines: a rim around the silhouette of every mesh renderer whose `outline` colour is set.
//
// Two passes over the stencil buffer, at the end of the scene: the outlined meshes mark their
// whole silhouette (depth test off, so a part hidden behind something else still counts),
// then each mesh, grown about its own bounds' centre by a few pixels on every local axis, is
// drawn in the outline colour where nothing is marked. Growing per axis (instead of pushing
// vertices along their normals) leaves no gaps at the hard corners of boxes and ramps. A flat
// mesh has nothing to grow across its plane: its shell is a slab made of it (both faces a few
// pixels apart and the walls between them), so seen edge-on it still has a rim. The rim
// is drawn over whatever stands in front of the object, so a selected object stays findable.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace gl {

namespace {

const char* kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace

unsigned LinkOutline() { return Link(kPositionVertex, kOutlineFragment, "outline"); }

}  // namespace gl

namespace {

struct OutlineItem {
  const MeshRenderer* renderer;
  std::shared_ptr<Mesh> mesh;
  Mat4 model;
};

}  // namespace

namespace {

constexpr float kFlat = 1e-6f;  // local half-size of a flat mesh across its plane

int FlatAxis(const Bounds& local) {
  for (int axis = 0; axis < 3; ++axis)
    if (local.extents[axis] <= kFlat) return axis;
  return -1;
}

}  // namespace

Mat4 GlRenderer::Impl::OutlineShell(const Mat4& model, const Bounds& local, float thickness) {
  Vec3 scale;
  for (int axis = 0; axis < 3; ++axis) {
    Vec4 c = model.Column(axis);
    float length = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);  // world metres per local unit
    float extent = local.extents[axis] * length;                  // world half-size on this axis
    if (local.extents[axis] <= kFlat) scale[axis] = length > 1e-8f ? thickness / length : 1.0f;  // the slab's unit
    else scale[axis] = extent > 1e-5f ? 1.0f + thickness / extent : 1.0f;
  }
  return model * Mat4::Translate(local.center) * Mat4::Scale(scale) * Mat4::Translate(-local.center);
}

std::shared_ptr<Mesh> GlRenderer::Impl::OutlineSlab(const std::shared_ptr<Mesh>& mesh) {
  const int axis = FlatAxis(mesh->GetBounds());
  if (axis < 0) return mesh;
  Slab& s = outlineSlabs[mesh.get()];
  if (s.slab && s.version == mesh->Version() && !s.source.expired()) return s.slab;
  s.source = mesh;
  s.version = mesh->Version();
  const std::vector<Vec3>& v = mesh->Vertices();
  const std::vector<uint32_t>& t = mesh->Triangles();
  const auto n = static_cast<uint32_t>(v.size());
  Vec3 across;
  across[axis] = 1;
  std::vector<Vec3> vertices;
  vertices.reserve(v.size() * 2);
  for (const Vec3& p : v) vertices.push_back(p + across);
  for (const Vec3& p : v) vertices.push_back(p - across);
  std::vector<uint32_t> triangles(t);
  for (uint32_t i : t) triangles.push_back(i + n);
  // Boundary edges: used by one triangle only, vertices matched by position (a flat-shaded
  // mesh repeats them per face).
  std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, std::pair<int, std::array<uint32_t, 2>>> edges;
  auto key = [&](uint32_t i) { return std::array<float, 3>{v[i].x, v[i].y, v[i].z}; };
  for (size_t k = 0; k + 2 < t.size(); k += 3)
    for (int e = 0; e < 3; ++e) {
      uint32_t a = t[k + static_cast<size_t>(e)], b = t[k + static_cast<size_t>((e + 1) % 3)];
      auto ka = key(a), kb = key(b);
      auto& entry = edges[ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka)];
      if (entry.first++ == 0) entry.second = {a, b};
    }
  for (const auto& [k, entry] : edges) {
    if (entry.first != 1) continue;
    const uint32_t a = entry.second[0], b = entry.second[1];
    triangles.insert(triangles.end(), {a, b, b + n, a, b + n, a + n});
  }
  s.slab = std::make_shared<Mesh>();
  s.slab->name = mesh->name + " (outline slab)";
  s.slab->SetVertices(std::move(vertices));
  s.slab->SetTriangles(std::move(triangles));
  return s.slab;
}

void GlRenderer::Impl::DrawOutlines() {
  if (programs.outline == 0) return;
  std::vector<OutlineItem> items;
  for (MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>()) {
    if (r->outline.a <= 0 || !r->IsActiveAndEnabled() || !layers::Contains(cullingMask, r->Owner().Layer())) continue;
    if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
    std::shared_ptr<Mesh> mesh = r->DrawnMesh();
    if (!mesh || mesh->TriangleCount() == 0) continue;
    items.push_back({r, mesh, r->GetTransform().LocalToWorldMatrix()});
  }
  if (items.empty()) return;

  const unsigned p = programs.outline;
  glUseProgram(p);
  const int mvpLoc = programs.Loc(p, "uMvp");
  const int colorLoc = programs.Loc(p, "uColor");
  auto draw = [&](const std::shared_ptr<Mesh>& mesh, const Mat4& model) {
    Mat4 mvp = viewProj * model;
    glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, mvp.Data());
    int count = 0;
    glBindVertexArray(MeshVao(mesh, count));
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  };

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);

  // 1: the silhouettes.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  for (const OutlineItem& it : items) draw(it.mesh, it.model);

  // 2: the grown shells, outside the silhouettes. About 3 pixels at a phone's 960-pixel height.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // Blended with the frame's own function (GlRenderer::Render sets it for the frame), so nothing
  // drawn after the rims finds the blend state changed.
  const float pixels = std::max(2.0f, static_cast<float>(viewportH) * 0.0035f);
  for (const OutlineItem& it : items) {
    const Bounds& local = it.mesh->GetBounds();
    Vec3 centre = it.model.MultiplyPoint3x4(local.center);
    float distance = orthographic ? 1.0f : std::max(0.01f, Vec3::Dot(centre - camPos, camForward));
    Color c = it.renderer->outline;
    glUniform4f(colorLoc, c.r, c.g, c.b, std::min(1.0f, c.a));
    draw(OutlineSlab(it.mesh), OutlineShell(it.model, local, pixels * WorldPerPixel(distance)));
    ++stats->drawnRenderers;
  }
  glBindVertexArray(0);

  glDisable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, 0xFF);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace eng
