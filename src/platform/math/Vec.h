/*
 * Provides small value types for positions, directions and sizes, with most of the arithmetic
 * inline. Operators return new values, and the compound forms change the object in place. The
 * functions that need a direction or a length share one pattern: compute the magnitude, then guard
 * the division against zero. Interpolation clamps its factor unless the name says otherwise.
 */
#pragma once
// Two-, three- and four-component float vectors. Left-handed, Y up, +Z forward, +X right.
#include <cmath>
#include <string>

#include "platform/math/Mathf.h"

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Right() { return {1, 0}; }

  // Index 0 is x and any other value is y; there is no range check, so a wrong index reads or
  // writes y.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // No zero check: dividing by 0 follows float rules and gives infinities or NaN. Callers that may
  // meet a zero length test it first.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  Vec2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
  // Compares components exactly, without tolerance. That suits testing for the exact Zero() that
  // Normalized returns, but two computed vectors may differ by rounding.
  constexpr bool operator==(const Vec2& o) const = default;

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Zero for vectors shorter than 1e-5.
  Vec2 Normalized() const {
    float m = Magnitude();
    // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison and gives Zero
    // too.
    return m > 1e-5f ? *this / m : Zero();
  }

  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    // Clamping keeps the result on the segment between a and b, so a t of 1.5 gives b.
    t = mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // fmin and fmax work per component and ignore a NaN on one side, returning the other number.
  static Vec2 Min(Vec2 a, Vec2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  static Vec2 Max(Vec2 a, Vec2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
  static Vec2 ClampMagnitude(Vec2 v, float maxLength) {
    float m = v.Magnitude();
    // Scales without turning: (3, 4) limited to 2 is multiplied by 0.4 and gives (1.2, 1.6). The
    // test m > 0 matters when maxLength is negative, where a zero vector would otherwise cause a
    // division by zero.
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float m = d.Magnitude();
    // Returning target itself means repeated calls arrive exactly. From 0 to 10 in steps of 3 the
    // values are 3, 6, 9 and then 10. The zero test covers a negative maxDelta when current
    // already equals target.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(Vec2 a, Vec2 b);
  // Signed angle in degrees, positive counter-clockwise.
  static float SignedAngle(Vec2 a, Vec2 b) { return Angle(a, b) * mathf::Sign(a.x * b.y - a.y * b.x); }
};
// Lets the scalar stand on the left, as in 2.0f * v.
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 converts silently to a Vec3 with z = 0 wherever one is expected.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }

  // Index 0 is x, 1 is y and anything else is z, unchecked.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr bool operator==(const Vec3& o) const = default;
  constexpr Vec2 xy() const { return {x, y}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Zero for vectors shorter than 1e-5.
  Vec3 Normalized() const {
    float m = Magnitude();
    // Callers such as Quat::LookRotation compare the result with Zero() by ==, so a short input
    // must give exact zeros, not merely small numbers.
    return m > 1e-5f ? *this / m : Zero();
  }

  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(Up(), Forward()) is Right(), and swapping them
  // gives Left().
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  // A t outside [0, 1] continues along the line beyond a or b.
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vec3 Max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  static Vec3 Project(Vec3 v, Vec3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
    return sq < kEpsilon ? Zero() : onNormal * (Dot(v, onNormal) / sq);
  }
  // With a nearly zero normal, Project returns Zero and v comes back unchanged.
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
  // normal must have unit length, as nothing divides by it here. (1, -1, 0) against (0, 1, 0)
  // gives (1, 1, 0).
  static Vec3 Reflect(Vec3 dir, Vec3 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
  static Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    float m = v.Magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.Magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Unsigned angle in degrees, cosine clamped to [-1, 1]; 0 when either vector is (nearly) zero.
  static float Angle(Vec3 a, Vec3 b);
  // Angle from a to b seen about axis, in (-180, 180].
  static float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) { return Angle(a, b) * mathf::Sign(Dot(axis, Cross(a, b))); }
  // velocity is passed on by reference, so keep one variable per moving value and hand the same
  // one in on every step.
  static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                         float maxSpeed = INFINITY);

  std::string ToString() const;
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vec4& o) const = default;
  // Any index other than 0, 1 or 2 gives w.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr Vec3 xyz() const { return {x, y, z}; }
  static float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

// Has no constructors, so it is an aggregate: Vec2Int{3, 4} fills x and y in order.
struct Vec2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2Int& o) const = default;
};

}  // namespace eng
