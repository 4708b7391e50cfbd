/*
 * Finds where a ray first meets a plane or a box, as a distance along the ray.
 */
#include "platform/math/Geometry.h"

#include <cmath>
#include <limits>

namespace eng {

std::optional<float> Plane::Raycast(const Ray& ray) const {
  float denom = Vec3::Dot(ray.direction, normal);
  // Solves Dot(origin + t * direction, normal) + distance = 0 for t. From height 5 straight down
  // onto y = 0, t = -5 / -1 = 5.
  float num = -Vec3::Dot(ray.origin, normal) - distance;
  if (std::fabs(denom) < 1e-8f) return std::nullopt;
  float t = num / denom;
  if (t < 0.0f) return std::nullopt;
  return t;
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  Vec3 mn = Min(), mx = Max();
  // Starting at 0 rejects boxes behind the origin and yields 0 from inside.
  float tMin = 0.0f, tMax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    if (std::fabs(d) < 1e-12f) {
      if (o < mn[i] || o > mx[i]) return std::nullopt;
      continue;
    }
    float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::fmax(tMin, t1);
    tMax = std::fmin(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

}  // namespace eng
