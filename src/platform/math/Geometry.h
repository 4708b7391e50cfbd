#pragma once
// Rectangles, rays, planes and axis-aligned bounds.
#include <optional>

#include "platform/math/Vec.h"

namespace eng {

// Axis-aligned 2-D rectangle: position of the minimum corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Minimum edges inclusive, maximum edges exclusive.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
  }
  constexpr bool operator==(const Rect& o) const = default;
};

// A ray with a unit direction (normalised on construction).
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Plane with unit normal n and distance d: points p with Dot(n, p) + d == 0.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  Plane(Vec3 n, Vec3 point) : normal(n.Normalized()), distance(-Vec3::Dot(normal, point)) {}
  Plane(Vec3 n, float d) : normal(n.Normalized()), distance(d) {}
  float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
  bool GetSide(Vec3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vec3 ClosestPointOnPlane(Vec3 p) const { return p - normal * GetDistanceToPoint(p); }
  // Distance along the ray to the plane; nullopt when parallel or behind the origin.
  std::optional<float> Raycast(const Ray& ray) const;
};

// Axis-aligned box given by centre and half-size.
struct Bounds {
  Vec3 center;
  Vec3 extents;
  Bounds() = default;
  Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
  static Bounds MinMax(Vec3 mn, Vec3 mx) {
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
  }
  Vec3 Size() const { return extents * 2.0f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  void SetMinMax(Vec3 mn, Vec3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void Encapsulate(Vec3 p) { SetMinMax(Vec3::Min(Min(), p), Vec3::Max(Max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.Min());
    Encapsulate(b.Max());
  }
  void Expand(float amount) { extents += Vec3::One() * (amount * 0.5f); }
  bool Contains(Vec3 p) const {
    Vec3 mn = Min(), mx = Max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  bool Intersects(const Bounds& o) const {
    Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  Vec3 ClosestPoint(Vec3 p) const { return Vec3::Max(Min(), Vec3::Min(Max(), p)); }
  float SqrDistance(Vec3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
  // Distance along the ray to the box (0 when the origin is inside); nullopt on a miss.
  std::optional<float> IntersectRay(const Ray& ray) const;
};

}  // namespace eng
