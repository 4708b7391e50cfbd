/*
 * Checks how surface materials combine when a box or ball meets a floor, and how bodies behave
 * when copied or carrying a trigger. Each test builds its own world, steps it for a set time and
 * compares final positions, or for the trigger the callbacks recorded by probes. The step counts
 * matter: some steps let things settle or land before the measuring starts.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace eng::test {
namespace {

// friction and combine go on the box alone. The floor keeps its default material, whose 0.6 is the
// other value in the sums beside the cases.
struct FrictionCase {
  float friction;
  PhysicMaterialCombine combine;
  bool slides;
};

class Friction : public ::testing::TestWithParam<FrictionCase> {};

// On a 20 degree slope (tan = 0.36) a box holds when the combined friction is above that.
TEST_P(Friction, CombinedCoefficientDecidesWhetherABoxSlides) {
  const FrictionCase& c = GetParam();
  TestWorld t;
  MakeFloor(t, 0.0f, -20.0f);  // rises toward -Z
  Quat tilt = Quat::Euler(-20, 0, 0);
  // Turning the half height of 0.1 with the slope puts the box's centre along the slope's normal,
  // so together with the rotation below its underside starts flat on the surface.
  Rigidbody& box = MakeBox(t, "Box", tilt * Vec3{0, 0.1f, 0}, {0.2f, 0.2f, 0.2f});
  box.GetTransform().SetRotation(tilt);
  PhysicMaterial m;
  m.dynamicFriction = c.friction;
  m.frictionCombine = c.combine;
  box.GetComponent<BoxCollider>()->SetMaterial(m);
  // Half a second to settle, so the small shift on landing is not counted as sliding. At a
  // friction of 0.3 the box then covers roughly half a metre in the next second, well over the 0.1
  // limit.
  t.Step(25, kStep);
  Vec3 start = box.GetTransform().Position();
  t.Step(50, kStep);
  float moved = Vec3::Distance(box.GetTransform().Position(), start);
  if (c.slides) {
    EXPECT_GT(moved, 0.1f);
  } else {
    EXPECT_LT(moved, 0.005f);
  }
}

// The Multiply row shows that the mode is really used: 0.5 * 0.6 = 0.3 slides, whereas an average
// of 0.55 would hold.
INSTANTIATE_TEST_SUITE_P(Cases, Friction,
                         ::testing::Values(FrictionCase{0.6f, PhysicMaterialCombine::Average, false},
                                           FrictionCase{0.0f, PhysicMaterialCombine::Average, true},   // (0 + 0.6) / 2
                                           FrictionCase{0.2f, PhysicMaterialCombine::Maximum, false},  // 0.6
                                           FrictionCase{0.9f, PhysicMaterialCombine::Minimum, false},  // 0.6
                                           FrictionCase{0.5f, PhysicMaterialCombine::Multiply, true}));  // 0.3

TEST(Bounciness, FullBounceRisesAgainNoBounceStays) {
  TestWorld t;
  SceneObject& floor = MakeFloor(t);
  PhysicMaterial springy;
  springy.bounciness = 1.0f;
  floor.GetComponent<BoxCollider>()->SetMaterial(springy);
  // Both balls ask for the minimum of the two bounce values. Against the floor's 1, the ball gets
  // min(1, 1) = 1 and the clay min(0, 1) = 0.
  auto drop = [&](const char* name, float x, float bounce) -> Rigidbody& {
    SceneObject& o = t.Create(name);
    o.GetTransform().SetPosition({x, 0.3f, 0});  // slow enough to need no swept contact
    auto& s = o.AddComponent<SphereCollider>();
    s.SetRadius(0.05f);
    PhysicMaterial m;
    m.bounciness = bounce;
    m.bounceCombine = PhysicMaterialCombine::Minimum;
    s.SetMaterial(m);
    return o.AddComponent<Rigidbody>();
  };
  Rigidbody& ball = drop("Ball", 0, 1);
  Rigidbody& clay = drop("Clay", 1, 0);
  float highest = 0;
  // The peak must not be tracked from the start, since the drop height of 0.3 would already pass
  // the check. After these steps a height above 0.25 has to come from the bounce.
  t.Step(12, kStep);  // down in ~0.2 s
  for (int i = 0; i < 30; ++i) {
    t.Step(1, kStep);
    highest = std::max(highest, ball.GetTransform().Position().y);
  }
  EXPECT_GT(highest, 0.25f);
  EXPECT_LT(clay.GetTransform().Position().y, 0.06f);
}

TEST(Templates, CopiedBodyIsItsOwnBody) {
  TestWorld t;
  MakeFloor(t);
  Rigidbody& original = MakeBox(t, "Crate", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
  original.SetMass(3);
  original.SetConstraints(constraints::kFreezeRotation);
  SceneObject& copy = t.world.Instantiate(original.Owner(), Vec3{2, 2, 0}, Quat::Identity());
  Rigidbody* rb = copy.GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->Mass(), 3.0f);
  EXPECT_EQ(rb->Constraints(), constraints::kFreezeRotation);
  // Changed after copying, so it must not reach the copy: the original hangs at y = 2 while the
  // copy falls and rests at its half height of 0.1.
  original.SetKinematic(true);
  t.Step(100, kStep);
  EXPECT_EQ(original.GetTransform().Position().y, 2.0f);
  EXPECT_NEAR(copy.GetTransform().Position().y, 0.1f, 0.005f);
  EXPECT_NEAR(copy.GetTransform().Position().x, 2.0f, 1e-4f);
}

TEST(Triggers, TriggerRidingOnAKinematicBodyFollowsIt) {
  TestWorld t;
  SceneObject& wall = t.Create("Wall");
  wall.GetTransform().SetPosition({3, 0, 0});
  wall.AddComponent<BoxCollider>();
  SceneObject& mover = t.Create("Mover");
  auto& rb = mover.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  // The sensor has no Rigidbody of its own and moves with the one on its parent.
  SceneObject& sensor = t.Create("Sensor", &mover);
  auto& s = sensor.AddComponent<SphereCollider>();
  s.SetRadius(0.5f);
  s.SetTrigger(true);
  auto& sensorProbe = sensor.AddComponent<PhysicsProbe>();
  auto& moverProbe = mover.AddComponent<PhysicsProbe>();
  auto& wallProbe = wall.AddComponent<PhysicsProbe>();
  // One step per 0.05 m, so the overlap is noticed close to where it starts. The wall spans x =
  // 2.5 to 3.5, so the sphere is clear of it from x = 4.
  for (int i = 0; i < 100; ++i) {  // 0 -> 4 and beyond the wall
    mover.GetTransform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
    t.Step(1, kStep);
  }
  EXPECT_EQ(sensorProbe.Count("trigger-enter"), 1);
  EXPECT_EQ(sensorProbe.Count("trigger-exit"), 1);
  EXPECT_EQ(moverProbe.Count("trigger-enter"), 1) << "the body's object hears its trigger";
  EXPECT_EQ(wallProbe.Count("trigger-enter"), 1);
  ASSERT_FALSE(wallProbe.log.empty());
  EXPECT_EQ(wallProbe.log[0].other, "Sensor");
  // Entered when the sphere (r 0.5) met the wall's face at x = 2.5.
  EXPECT_NEAR(0.05f * static_cast<float>(sensorProbe.log[0].frame - 1), 2.0f, 0.11f);
}

}  // namespace
}  // namespace eng::test
