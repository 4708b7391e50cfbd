/*
 * Bounds the lowest part of a mesh in world space in two passes: the first transforms the vertices
 * and finds their height range, the second encloses those near the bottom.
 */
#include "platform/render/ShadowFootprint.h"

#include <algorithm>
#include <vector>

#include "platform/render/Mesh.h"

namespace eng {

Bounds ShadowFootprint(const Mesh& mesh, const Mat4& localToWorld) {
  const std::vector<Vec3>& local = mesh.Vertices();
  if (local.empty()) return Bounds(localToWorld.MultiplyPoint3x4(Vec3::Zero()), Vec3::Zero());
  std::vector<Vec3> world;
  world.reserve(local.size());
  float bottom = INFINITY, top = -INFINITY;
  for (const Vec3& v : local) {
    const Vec3 p = localToWorld.MultiplyPoint3x4(v);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
    world.push_back(p);
  }
  // A height of 1 gives 0.2, cut to 0.025; 0.05 gives 0.01; a flat mesh still gets 0.005.
  const float slice = std::clamp((top - bottom) * 0.2f, kShadowSliceMin, kShadowSliceMax);
  Bounds out(world.front(), Vec3::Zero());
  bool first = true;
  for (const Vec3& p : world) {
    if (p.y > bottom + slice) continue;
    if (first) out = Bounds(p, Vec3::Zero());
    else out.Encapsulate(p);
    first = false;
  }
  return out;
}

}  // namespace eng
