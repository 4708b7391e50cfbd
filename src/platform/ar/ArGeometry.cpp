/*
 * Stateless polygon and plane arithmetic: each function works only from its arguments. The 2-D
 * part rests on signed cross products, positive for a counter-clockwise turn, and area, hull and
 * ear clipping all share that sign. PlaneFrame links it to 3-D: ToPlane flattens points for the
 * 2-D functions and ToWorld takes results back. Outlines close implicitly from the last vertex to
 * the first, so the first is not repeated at the end.
 */
#include "platform/ar/ArGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::argeom {

namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // Clamping keeps the nearest point on the segment instead of its infinite line; a zero-length
  // segment uses t = 0, which avoids dividing by zero.
  float t = len2 > 0 ? mathf::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}
}  // namespace

float SignedArea2(const std::vector<Vec2>& polygon) {
  float sum = 0;
  size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = polygon[i];
    const Vec2& b = polygon[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

float Area(const std::vector<Vec2>& polygon) { return std::fabs(SignedArea2(polygon)) * 0.5f; }

Vec2 Centroid(const std::vector<Vec2>& polygon) {
  if (polygon.empty()) return {};
  float a2 = SignedArea2(polygon);
  // Below this the division by 3 * a2 would blow up, so points, lines and slivers fall back to the
  // vertex mean.
  if (std::fabs(a2) < 1e-12f) {
    Vec2 sum;
    for (Vec2 p : polygon) sum += p;
    return sum / static_cast<float>(polygon.size());
  }
  // Relative to the first vertex, which keeps the products small for far-away polygons.
  Vec2 o = polygon[0];
  float cx = 0, cy = 0;
  size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = polygon[i] - o, b = polygon[(i + 1) % n] - o;
    // Each edge forms a triangle with o, weighted by its signed double area. The sign of a2
    // cancels that of c, so either winding gives the same centroid.
    float c = a.x * b.y - b.x * a.y;
    cx += (a.x + b.x) * c;
    cy += (a.y + b.y) * c;
  }
  return o + Vec2(cx, cy) / (3.0f * a2);
}

bool Contains(const std::vector<Vec2>& polygon, Vec2 p) {
  bool inside = false;
  size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2& a = polygon[i];
    const Vec2& b = polygon[j];
    // One strict and one non-strict side count a vertex at the height of p once, not twice.
    // Horizontal edges never pass, so the division below cannot be by zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

float DistanceToBoundary(const std::vector<Vec2>& polygon, Vec2 p) {
  float best = std::numeric_limits<float>::infinity();
  size_t n = polygon.size();
  if (n == 1) return Vec2::Distance(p, polygon[0]);
  for (size_t i = 0; i < n; ++i) best = std::min(best, SegmentDistance(p, polygon[i], polygon[(i + 1) % n]));
  return best;
}

float DistanceOutside(const std::vector<Vec2>& polygon, Vec2 p) {
  // Points and segments have no interior, so they go straight to the distance.
  if (polygon.size() >= 3 && Contains(polygon, p)) return 0.0f;
  return DistanceToBoundary(polygon, p);
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  // Andrew's monotone chain; "<= 0" drops collinear points.
  std::vector<Vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Builds the upper chain backwards. t stops the pops from eating into the finished lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper chain ends by pushing the first point again, hence k - 1. For (0,0), (1,0), (2,0)
  // the chains leave (0,0), (2,0), (0,0), so a collinear set comes back as its two end points.
  hull.resize(k - 1);
  return hull;
}

Rect BoundingRect(const std::vector<Vec2>& polygon) {
  if (polygon.empty()) return {};
  Vec2 mn = polygon[0], mx = polygon[0];
  for (Vec2 p : polygon) {
    mn = Vec2::Min(mn, p);
    mx = Vec2::Max(mx, p);
  }
  return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

PlaneFrame PlaneFrame::FromNormal(Vec3 origin, Vec3 normal) {
  PlaneFrame f;
  f.origin = origin;
  f.normal = normal.Normalized();
  // The reference switches at 45 degrees so that it is never parallel to the normal, which would
  // project to zero. Normal (0,1,0) gives axisY (0,0,1) and axisX (1,0,0).
  Vec3 reference = std::fabs(f.normal.y) > 0.7071f ? Vec3::Forward() : Vec3::Up();
  f.axisY = Vec3::ProjectOnPlane(reference, f.normal).Normalized();
  // Left-handed: right = up x forward.
  f.axisX = Vec3::Cross(f.normal, f.axisY).Normalized();
  return f;
}

Quat PlaneFrame::Rotation() const { return Quat::LookRotation(axisY, normal); }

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
  // Only the visiting order is flipped; the values remain indices into the caller's list.
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = area >= 0 ? i : n - 1 - i;  // make it counter-clockwise
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  int guard = 0;
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    size_t m = idx.size();
    for (size_t i = 0; i < m; ++i) {
      int i0 = idx[(i + m - 1) % m], i1 = idx[i], i2 = idx[(i + 1) % m];
      Vec2 a = pts[static_cast<size_t>(i0)], b = pts[static_cast<size_t>(i1)], c = pts[static_cast<size_t>(i2)];
      // The corner test relies on the counter-clockwise order set up above.
      if (cross(a, b, c) <= 1e-9f) continue;  // reflex or degenerate corner
      bool inside = false;
      for (size_t k = 0; k < m && !inside; ++k) {
        int j = idx[k];
        if (j == i0 || j == i1 || j == i2) continue;
        Vec2 p = pts[static_cast<size_t>(j)];
        // Points on the triangle's border count as inside, so an ear is cut only when no other
        // vertex touches it.
        inside = cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
      }
      if (inside) continue;
      // Each cut emits one triangle and removes its middle vertex, so a complete run over n
      // vertices yields n - 2 triangles.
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

std::optional<float> RayPlane(const Ray& ray, Vec3 planePoint, Vec3 planeNormal) {
  float denom = Vec3::Dot(ray.direction, planeNormal);
  if (std::fabs(denom) < 1e-8f) return std::nullopt;
  // t counts lengths of ray.direction. Flipping the normal changes both signs, so the plane is hit
  // from either side.
  float t = Vec3::Dot(planePoint - ray.origin, planeNormal) / denom;
  if (t < 0.0f) return std::nullopt;
  return t;
}

Vec3 PolygonNormal(const std::vector<Vec3>& polygon) {
  Vec3 n;
  size_t count = polygon.size();
  for (size_t i = 0; i < count; ++i) {
    const Vec3& a = polygon[i];
    const Vec3& b = polygon[(i + 1) % count];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  // Newell's sum is the right-handed normal of counter-clockwise vertices; in this left-handed
  // frame the same numbers describe the side from which the vertices run clockwise.
  return n.Normalized();
}

}  // namespace eng::argeom
