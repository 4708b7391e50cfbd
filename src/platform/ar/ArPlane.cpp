/*
 * Maps a plane's centre, normal and boundary to world space through its transform, and tests
 * plane-space points against the polygon or the rectangle.
 */
#include "platform/ar/ArPlane.h"

#include <cmath>

#include "platform/ar/ArGeometry.h"
#include "platform/core/Transform.h"

namespace eng {

Vec3 ArPlane::Center() const { return GetTransform().Position(); }
Vec3 ArPlane::Normal() const { return GetTransform().Up(); }

std::vector<Vec3> ArPlane::WorldBoundary() const {
  std::vector<Vec3> out;
  out.reserve(boundary_.size());
  const Transform& t = GetTransform();
  for (Vec2 p : boundary_) out.push_back(t.TransformPoint({p.x, 0, p.y}));
  return out;
}

bool ArPlane::ContainsInPolygon(Vec2 p) const { return boundary_.size() >= 3 && argeom::Contains(boundary_, p); }

// size_ holds full extents, so a size of 2 by 1 accepts |x| up to 1 and |y| up to 0.5, edges
// included.
bool ArPlane::ContainsInBounds(Vec2 p) const {
  return std::fabs(p.x) <= size_.x * 0.5f && std::fabs(p.y) <= size_.y * 0.5f;
}

}  // namespace eng
