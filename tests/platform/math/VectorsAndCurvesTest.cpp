// Vectors, scalar helpers, curves, geometry and the seeded random source.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/math/Math.h"

namespace eng {
namespace {

// Checks the math helpers on small literal inputs whose results can be worked out by hand, with no
// world or shared state between tests. Exact comparison is used where the result is expected to be
// exact, and a tolerance where trigonometry, roots or rounding come in.
TEST(Vec, AnglesMovesAndProjections) {
  EXPECT_NEAR(Vec3::Angle(Vec3::Right(), Vec3::Forward()), 90, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3::Right(), Vec3{-2, 0, 0}), 180, 1e-3f) << "cosine clamped";
  EXPECT_EQ(Vec3::Angle(Vec3{1e-20f, 0, 0}, Vec3::Up()), 0) << "0 for tiny lengths";
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90, 1e-4f);
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), (Vec3{1, 0, 0})) << "never past the target";
  EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), (Vec3{2, 4, 6})) << "clamped";
  EXPECT_EQ(Vec3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), (Vec3{3, 6, 9}));
  EXPECT_EQ(Vec3::ProjectOnPlane({3, 4, 5}, Vec3::Up()), (Vec3{3, 0, 5}));
  EXPECT_EQ(Vec3::Reflect({1, -1, 0}, Vec3::Up()), (Vec3{1, 1, 0}));
  // The input has length 50, so it is scaled by 0.1 to (3, 4, 0).
  EXPECT_NEAR(Vec3::ClampMagnitude({30, 40, 0}, 5).Magnitude(), 5, 1e-4f);
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward()) << "left-handed cross";
  EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90, 1e-4f);
}

TEST(Mathf, AnglesWrapAndRepeat) {
  EXPECT_NEAR(mathf::DeltaAngle(350, 10), 20, 1e-4f);
  EXPECT_NEAR(mathf::DeltaAngle(10, 350), -20, 1e-4f);
  // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped back
  // to 0.
  EXPECT_NEAR(mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // A negative input wraps upward to 2, where a plain remainder would give -1.
  EXPECT_NEAR(mathf::Repeat(-1, 3), 2, 1e-5f);
  // Past the length the value runs back: 3 - (4 - 3) = 2.
  EXPECT_NEAR(mathf::PingPong(4, 3), 2, 1e-5f);
  EXPECT_EQ(mathf::InverseLerp(2, 2, 5), 0) << "an empty range";
  EXPECT_NEAR(mathf::InverseLerp(2, 4, 3), 0.5f, 1e-6f);
}

TEST(Curve, EmptyConstantClampedAndSmooth) {
  Curve empty;
  EXPECT_EQ(empty.Evaluate(3), 0);
  EXPECT_EQ(empty.Length(), 0);
  const Curve line = Curve::Linear(1, 10, 3, 30);
  EXPECT_NEAR(line.Evaluate(2), 20, 1e-4f);
  EXPECT_EQ(line.Evaluate(-5), 10) << "clamped before the first key";
  EXPECT_EQ(line.Evaluate(99), 30) << "clamped after the last key";
  const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow at the start";
  Curve keys;
  EXPECT_EQ(keys.AddKey(2, 5), 0);
  // AddKey returns the index of the new key. Time 1 sorts before the existing key at time 2, so it
  // also gets index 0.
  EXPECT_EQ(keys.AddKey(1, 3), 0) << "kept sorted";
  EXPECT_EQ(keys.AddKey(2, 9), -1) << "a key at the same time is refused";
  EXPECT_EQ(keys.StartTime(), 1);
  EXPECT_EQ(keys.EndTime(), 2);
}

TEST(Geometry, BoundsRectsAndRays) {
  Bounds b(Vec3::Zero(), Vec3{2, 2, 2});
  EXPECT_TRUE(b.Contains({0.9f, -0.9f, 0}));
  EXPECT_FALSE(b.Contains({1.1f, 0, 0}));
  // The box takes a centre and a full size, so it starts as -1 to 1 and now spans -1 to 3 on X.
  // The ray from -10 meets it at -1, after 9 units.
  b.Encapsulate(Vec3{3, 0, 0});
  EXPECT_NEAR(b.Max().x, 3, 1e-5f);
  const auto hit = b.IntersectRay(Ray{{-10, 0, 0}, Vec3::Right()});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(*hit, 9, 1e-4f);
  EXPECT_FALSE(b.IntersectRay(Ray{{-10, 5, 0}, Vec3::Right()}).has_value());
  const Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 2})) << "the far edge is outside";
}

TEST(Random, SeededRangesInclusiveFloatsHalfOpenInts) {
  Random a(42), b(42), c(43);
  EXPECT_EQ(a.NextU32(), b.NextU32());
  EXPECT_NE(Random(42).NextU32(), c.NextU32());
  Random r(7);
  std::set<int> ints;
  // The seed is fixed, so the draws repeat on each run, and there are plenty of them for all three
  // integers to turn up.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(2, 5);
    EXPECT_GE(v, 2);
    EXPECT_LT(v, 5);
    ints.insert(v);
    const float f = r.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_LE(r.InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
    EXPECT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-4f);
  }
  EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty int range gives min";
  EXPECT_EQ(r.Range(5, 2), 5);
}

}  // namespace
}  // namespace eng
