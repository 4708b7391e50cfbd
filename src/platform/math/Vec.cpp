/*
 * Holds the vector functions kept out of the header: angles, damped movement and text.
 */
#include "platform/math/Vec.h"

#include <cstdio>

namespace eng {

float Vec2::Angle(Vec2 a, Vec2 b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  // Also avoids dividing by zero in the next step.
  if (denom < 1e-15f) return 0.0f;
  return std::acos(mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float Vec3::Angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    // Each axis is damped on its own, with its own velocity component and the full maxSpeed.
    out[i] = mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  }
  return out;
}

std::string Vec3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

}  // namespace eng
