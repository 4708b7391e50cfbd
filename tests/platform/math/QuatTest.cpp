// Rotations: the Euler convention (Z, then X, then Y, degrees in [0, 360)), products,
// inverses, angle-axis, look rotation, interpolation and angles between rotations.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The same rotation (q and -q are the same rotation).
void ExpectSameRotation(Quat a, Quat b, float eps = 1e-4f) { EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, eps); }

TEST(Quat, EulerTurnsAboutZThenXThenYAndRoundTrips) {
  // Z then X then Y about world axes = Y * X * Z.
  const Quat q = Quat::Euler(30, 40, 50);
  const Quat composed =
      Quat::AngleAxis(40, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) * Quat::AngleAxis(50, Vec3::Forward());
  ExpectSameRotation(q, composed);

  struct Case {
    Vec3 in;
  };
  const Case cases[] = {{{10, 20, 30}}, {{0, 270, 0}}, {{80, 359, 1}}, {{300, 45, 200}}, {{0, 0, 0}}};
  for (const Case& c : cases) {
    const Vec3 back = Quat::Euler(c.in).EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    ExpectSameRotation(Quat::Euler(back), Quat::Euler(c.in));
  }
  // Left-handed, Y up: +90 about Y turns +Z to +X.
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
}

TEST(Quat, InverseAngleAxisAndProducts) {
  const Quat q = Quat::Euler(15, 100, -40);
  ExpectSameRotation(q * Quat::Inverse(q), Quat::Identity());
  const Vec3 v{0.3f, -2, 5};
  ExpectNear(Quat::Inverse(q) * (q * v), v);
  float angle = 0;
  Vec3 axis;
  Quat::AngleAxis(70, Vec3{1, 1, 0}.Normalized()).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70, 1e-3f);
  ExpectNear(axis, Vec3{1, 1, 0}.Normalized());
  EXPECT_NEAR((q * v).Magnitude(), v.Magnitude(), 1e-4f) << "rotations keep lengths";
}

TEST(Quat, LookRotationFacesTheDirectionAndKeepsTheFallbackForZero) {
  const Vec3 dir = Vec3{1, 0.5f, -2}.Normalized();
  ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
  const Quat fallback = Quat::Euler(0, 33, 0);
  ExpectSameRotation(Quat::LookRotation(Vec3::Zero(), Vec3::Up(), fallback), fallback);
  ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Up()) * Vec3::Right(), Vec3::Up());
}

TEST(Quat, InterpolationAndAngleBetweenRotations) {
  const Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Angle(a, b), 90, 1e-3f);
  EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 45, 1e-3f);
  ExpectSameRotation(Quat::Slerp(a, b, 2.0f), b);  // clamped
  EXPECT_NEAR(Quat::Angle(a, Quat::SlerpUnclamped(a, b, 2.0f)), 180, 1e-2f);
  EXPECT_NEAR(Quat::Angle(a, Quat::Lerp(a, b, 0.5f)), 45, 1e-3f) << "normalised linear interpolation";
  EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 30)), 30, 1e-3f);
  ExpectSameRotation(Quat::RotateTowards(a, b, 200), b);  // never overshoots
  EXPECT_NEAR(Quat::Angle(b, b), 0, 1e-3f);
}

}  // namespace
}  // namespace eng
