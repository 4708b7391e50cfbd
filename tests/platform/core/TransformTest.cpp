// Transform hierarchy and the maths conventions.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/math/Math.h"

using namespace eng;

namespace {
// Checks rotation, interpolation, curve and random number rules on plain values, then hierarchy
// behaviour on transforms in a test world. The conventions are written as a table of where +Z and
// +Y end up, and the transform tests build on the same ones, such as a yaw of 90 turning forward
// to +X. Computed vectors are compared within a tolerance by ExpectNear, while results that must
// be clamped or left unchanged are compared exactly.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
// q and -q are the same rotation, hence the absolute value. For unit quaternions the dot product
// is the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
bool SameRotation(Quat a, Quat b) { return std::fabs(Quat::Dot(a, b)) > 0.9999f; }
}  // namespace

TEST(Math, EulerAndLookRotationConventions) {
  struct Case {
    Vec3 euler;
    Vec3 forwardTo;  // where +Z goes
    Vec3 upTo;       // where +Y goes
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // yaw right: forward turns to +X
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down: forward turns to -Y
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll: up turns to -X
      {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // Z, then X, then Y
      {{30, 0, 90}, {0, -0.5f, 0.8660254f}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    Quat q = Quat::Euler(c.euler);
    SCOPED_TRACE(c.euler.ToString());
    ExpectNear(q * Vec3::Forward(), c.forwardTo);
    ExpectNear(q * Vec3::Up(), c.upTo);
    Vec3 back = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares rotations and not angles, because at a pitch of 90 several sets of angles describe
    // the same rotation.
    EXPECT_TRUE(SameRotation(Quat::Euler(back), q)) << back.ToString();
    EXPECT_TRUE(SameRotation(Quat::LookRotation(c.forwardTo, c.upTo), q));
  }
  EXPECT_EQ(Quat::Euler(-90, 0, 0).EulerAngles().x, 270.0f);
  Quat keep = Quat::Euler(10, 20, 30);
  // A zero forward has no direction, so the fallback passed as third argument comes back
  // unchanged.
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero(), Vec3::Up(), keep), keep);
  // Forward is parallel to the default up here, which leaves the roll open; any rotation that
  // takes +Z to +Y is accepted.
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Up()), Quat::Euler(-90, 0, 0)) ||
              std::fabs(Vec3::Dot(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up()) - 1) < 1e-4f);
}

TEST(Math, AnglesInterpolationAndCurves) {
  EXPECT_FLOAT_EQ(Vec3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f);
  EXPECT_EQ(Vec3::Angle({1, 0, 0}, {1e-20f, 0, 0}), 0.0f);
  EXPECT_EQ(Vec3::Angle({1, 1, 0}, {1, 1, 0}), 0.0f) << "cosine clamped, no NaN";
  Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  // At the midpoint Lerp and Slerp agree by symmetry, so both give half of 90 degrees.
  EXPECT_NEAR(Quat::Angle(a, Quat::Lerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
  // The distance of 1 is less than the step of 5, so the result stops at the target and does not
  // overshoot.
  EXPECT_EQ(mathf::MoveTowards(1, 2, 5), 2);

  Curve empty;
  EXPECT_EQ(empty.Evaluate(3), 0.0f);
  EXPECT_EQ(empty.Length(), 0);
  Curve line = Curve::Linear(0, 0, 1, 2);
  EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
  // Outside its keys the curve holds the end values, 0 before the first and 2 after the last.
  EXPECT_EQ(line.Evaluate(-4), 0.0f);
  EXPECT_EQ(line.Evaluate(9), 2.0f);
  Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
}

TEST(Math, RandomIsSeedableWithInclusiveFloatAndHalfOpenIntRanges) {
  Random r1(42), r2(42);
  bool hitMax = false;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(r1.NextU32(), r2.NextU32());
    int v = r1.Range(0, 3);
    // Each draw on r1 is repeated on r2; without this the two sequences would drift apart and the
    // next NextU32 comparison would fail.
    r2.Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    hitMax |= v == 2;
    float f = r1.Range(-1.0f, 1.0f);
    r2.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(hitMax);
  // An empty integer range returns its lower bound.
  EXPECT_EQ(Random(5).Range(4, 4), 4);
}

// Setting both at once lands on exactly the local values of setting one after the other, under
// a turned and scaled parent, and tells the object's children that their world pose moved.
TEST(Transform, PositionAndRotationTogetherAsOneAfterTheOther) {
  test::TestWorld t;
  auto& parent = t.Create("parent");
  parent.GetTransform().SetPositionAndRotation({1, 2, 3}, Quat::Euler(10, 70, -20));
  parent.GetTransform().SetLocalScale({2, 0.5f, 1.5f});
  auto& both = t.Create("both", &parent);
  auto& apart = t.Create("apart", &parent);
  auto& child = t.Create("child", &both);
  // Taken before the move; the child's own local values stay the same, so only a change passed
  // down from its parent can raise the stamp.
  const uint64_t seen = child.GetTransform().ChangeStamp();
  const Vec3 p{-0.3f, 4.1f, 0.7f};
  const Quat q = Quat::Euler(33, -140, 5);
  both.GetTransform().SetPositionAndRotation(p, q);
  apart.GetTransform().SetPosition(p);
  apart.GetTransform().SetRotation(q);
  EXPECT_EQ(both.GetTransform().LocalPosition(), apart.GetTransform().LocalPosition());
  EXPECT_EQ(both.GetTransform().LocalRotation(), apart.GetTransform().LocalRotation());
  ExpectNear(both.GetTransform().Position(), p);
  EXPECT_GT(child.GetTransform().ChangeStamp(), seen);
}

TEST(Transform, HierarchyKeepsWorldPoseOnReparentAndRefusesCycles) {
  test::TestWorld t;
  auto& a = t.Create("a");
  auto& b = t.Create("b");
  a.GetTransform().SetPosition({1, 0, 0});
  a.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  a.GetTransform().SetLocalScale({2, 2, 2});
  b.GetTransform().SetPosition({1, 0, 2});
  ASSERT_TRUE(b.GetTransform().SetParent(&a.GetTransform()));
  ExpectNear(b.GetTransform().Position(), {1, 0, 2});
  // The world offset from a is (0, 0, 2). The yaw turns a's +X to world -Z, so that is -2 along
  // local X, and dividing by the scale of 2 gives -1.
  ExpectNear(b.GetTransform().LocalPosition(), {-1, 0, 0});  // 2 units ahead of a, scaled by 2
  ExpectNear(b.GetTransform().LossyScale(), {1, 1, 1});
  // Scale makes (0, 0, 1) into (0, 0, 2), the yaw turns it to (2, 0, 0), and a's position adds 1
  // on X.
  ExpectNear(a.GetTransform().TransformPoint({0, 0, 1}), {3, 0, 0});
  ExpectNear(a.GetTransform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  // A direction takes the rotation only, so it keeps length 1 and ignores a's scale and position.
  ExpectNear(a.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});

  // b is already under a, so this would close a loop; the call returns false and a stays a root.
  EXPECT_FALSE(a.GetTransform().SetParent(&b.GetTransform()));
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_TRUE(t.log.Contains("descendant"));

  b.GetTransform().SetParent(nullptr);
  ExpectNear(b.GetTransform().Position(), {1, 0, 2});
  EXPECT_EQ(a.ChildCount(), 0);

  b.GetTransform().LookAt({1, 5, 2});
  ExpectNear(b.GetTransform().Forward(), {0, 1, 0});
  Quat before = b.GetTransform().Rotation();
  // Looking at its own position gives no direction, so the rotation must stay exactly as it was.
  b.GetTransform().LookAt(b.GetTransform().Position());
  EXPECT_EQ(b.GetTransform().Rotation(), before);

  auto& c = t.Create("c");
  c.GetTransform().Rotate({0, 90, 0}, Space::World);
  // Pitching about its own axis after the world yaw equals Euler(90, 90, 0), the same result as in
  // the table above.
  c.GetTransform().Rotate({90, 0, 0}, Space::Self);
  ExpectNear(c.GetTransform().Forward(), {0, -1, 0});
  ExpectNear(c.GetTransform().Up(), {1, 0, 0});
}
