#pragma once
// Unit quaternions for rotations. Euler angles (degrees) turn about Z, then X, then Y, all
// world axes: Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// EulerAngles() reads back angles in [0, 360) that round-trip through Euler().
#include "platform/math/Vec.h"

namespace eng {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Rotation of angleDeg about axis (left-handed: clockwise looking along the axis).
  // A zero axis gives the identity.
  static Quat AngleAxis(float angleDeg, Vec3 axis);
  // Rotation whose +Z looks along forward and whose +Y is as close to up as possible.
  // A zero forward returns fallback (pass the current rotation to keep it); a forward
  // parallel to up picks another up.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up(), Quat fallback = Identity());
  // Shortest rotation taking direction from onto direction to.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  static Quat Inverse(Quat q) {
    float n = Dot(q, q);
    return n > 0 ? Quat{-q.x / n, -q.y / n, -q.z / n, q.w / n} : Identity();
  }
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations (0..180).
  static float Angle(Quat a, Quat b);
  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static Quat Normalize(Quat q);

  Quat Normalized() const { return Normalize(*this); }
  // Angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  void ToAngleAxis(float& angleDeg, Vec3& axis) const;

  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Quat& operator*=(Quat o) { return *this = *this * o; }
  Vec3 operator*(Vec3 v) const {
    // v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  constexpr bool operator==(const Quat& o) const = default;
};

}  // namespace eng
