/*
 * Builds, converts and blends rotations held as unit quaternions, taking and returning angles in
 * degrees. Vector inputs are normalised first, and an exact zero vector from that step marks a
 * direction too short to use. A quaternion and its negation are the same rotation, so the blending
 * and measuring code checks the sign of the dot product. RotateTowards builds on Angle and
 * SlerpUnclamped, and LookRotation on FromBasis.
 */
#include "platform/math/Quat.h"

#include <cmath>

namespace eng {
namespace {

// fmod keeps the sign of its input: -30 stays -30 and is lifted to 330, while 750 gives 30.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to 360
  return r;
}

Quat FromBasis(Vec3 xAxis, Vec3 yAxis, Vec3 zAxis) {
  // Columns of the rotation matrix are the basis vectors.
  float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
  float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
  float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
  // The branches keep the divisor s away from zero. A half turn about Y has diagonal -1, 1, -1 and
  // trace -1, so the third branch runs with s = 4 and y = 1. The axes must be perpendicular unit
  // vectors.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quat::Normalize(q);
}

}  // namespace

Quat Quat::AngleAxis(float angleDeg, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n == Vec3::Zero()) return Identity();
  // Quaternions store the half angle: 90 degrees about Up gives (0, 0.707, 0, 0.707).
  float half = angleDeg * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The right factor acts first. EulerAngles inverts exactly this order, so the two must change
  // together.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
  // Matrix of R = Ry * Rx * Rz: m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x),
  // m10 = cos(x)sin(z), m11 = cos(x)cos(z).
  Quat q = Normalize(*this);
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Rounding can push the sine just past 1, where asin returns NaN.
  float sx = mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.9999f) {
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put the whole turn about the vertical into y.
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // With z fixed at 0, y takes the combined turn: Euler(90, 30, 10) reads back as about (90, 20,
    // 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

void Quat::ToAngleAxis(float& angleDeg, Vec3& axis) const {
  Quat q = Normalize(*this);
  // Keeping w non-negative limits the angle to 180: a turn of 270 about Up comes out as 90 about
  // Down.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  angleDeg = 2.0f * std::acos(mathf::Clamp(q.w, -1.0f, 1.0f)) * kRad2Deg;
  float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
  axis = s < 1e-6f ? Vec3::Right() : Vec3{q.x / s, q.y / s, q.z / s};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up, Quat fallback) {
  Vec3 f = forward.Normalized();
  if (f == Vec3::Zero()) return fallback;
  Vec3 r = Vec3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Forward parallel to up: any perpendicular will do; keep it stable.
    r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Forward(), f);
    if (r.SqrMagnitude() < 1e-10f) r = Vec3::Right();
  }
  r = r.Normalized();
  Vec3 u = Vec3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  if (d < -0.999999f) {
    // Opposite directions have no unique axis, so take one perpendicular to a; Right fails when a
    // lies along it, and Up then works.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // The cross product and 1 + d are the half-angle quaternion times a common factor, which
  // Normalize removes. Forward to Right gives (0, 1, 0, 1), a turn of 90 about Up.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::fmin(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
  // Rotations closer than about 0.16 degrees count as equal. RotateTowards relies on this exact 0
  // to avoid a tiny or zero divisor.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::Normalize(Quat q) {
  float n = std::sqrt(Dot(q, q));
  if (n < 1e-8f) return Identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  // The dot product is the cosine of the arc only for unit inputs.
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal inputs make sin(theta) almost zero, so blend linearly instead of dividing by it.
  if (d > 0.9995f) {
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(mathf::Clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, mathf::Clamp01(t)); }

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // For rotations 90 degrees apart and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
  return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

}  // namespace eng
