#pragma once
// Polygon and plane geometry of the simulated AR platform: 2-D polygons (convex hull, area,
// containment, distance), and a frame that maps a 3-D plane to 2-D coordinates.
// 2-D polygons are lists of vertices in order (either winding unless a call says otherwise).
#include <optional>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng::argeom {

// Twice the signed area (positive for counter-clockwise vertices in x-right, y-up axes).
float SignedArea2(const std::vector<Vec2>& polygon);
// Unsigned area.
float Area(const std::vector<Vec2>& polygon);
// Area centroid; the vertex mean for degenerate (zero-area) polygons; zero when empty.
Vec2 Centroid(const std::vector<Vec2>& polygon);
// Even-odd containment. Points exactly on an edge may fall either way.
bool Contains(const std::vector<Vec2>& polygon, Vec2 point);
// Distance from point to the polygon's boundary edges (0 for an empty polygon is never
// returned: it gives +infinity).
float DistanceToBoundary(const std::vector<Vec2>& polygon, Vec2 point);
// 0 inside, otherwise the distance to the boundary.
float DistanceOutside(const std::vector<Vec2>& polygon, Vec2 point);
// Convex hull, counter-clockwise, no collinear vertices, first vertex the lowest-x (then
// lowest-y) point. Fewer than three distinct points come back as they are (deduplicated).
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
// Axis-aligned bounding rectangle (a zero rectangle for an empty polygon).
Rect BoundingRect(const std::vector<Vec2>& polygon);

// An orthonormal frame on a 3-D plane: origin, two in-plane axes and the normal. 2-D
// coordinates are (along axisX, along axisY). The axes follow the plane convention of the
// platform: rotation() turns local +Y onto the normal, local +X onto axisX and local +Z onto
// axisY, so plane-space (x, z) equals the frame's 2-D (x, y).
struct PlaneFrame {
  Vec3 origin;
  Vec3 axisX{1, 0, 0};
  Vec3 axisY{0, 0, 1};
  Vec3 normal{0, 1, 0};

  // Horizontal planes get axisY = +Z (world forward) projected onto the plane; others get
  // axisY = world up projected onto the plane (so a wall's 2-D y runs upwards).
  static PlaneFrame FromNormal(Vec3 origin, Vec3 normal);
  Vec2 ToPlane(Vec3 p) const {
    Vec3 d = p - origin;
    return {Vec3::Dot(d, axisX), Vec3::Dot(d, axisY)};
  }
  Vec3 ToWorld(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
  float Height(Vec3 p) const { return Vec3::Dot(p - origin, normal); }
  Quat Rotation() const;
};

// Ear clipping of a simple polygon (any winding): index triples into it, each triangle
// counter-clockwise. A polygon that is not simple comes back partly triangulated.
std::vector<int> Triangulate(const std::vector<Vec2>& polygon);

// Distance along the ray to the plane through origin with the given normal; nullopt when the
// ray is parallel to it or the plane lies behind the ray's origin.
std::optional<float> RayPlane(const Ray& ray, Vec3 planePoint, Vec3 planeNormal);

// Normal of a planar 3-D polygon by Newell's method. In this left-handed frame the normal
// points towards the side from which the vertices run clockwise. Zero for degenerate input.
Vec3 PolygonNormal(const std::vector<Vec3>& polygon);

}  // namespace eng::argeom
