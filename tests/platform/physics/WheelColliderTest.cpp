#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace eng::test {
namespace {

// Steps until the car has settled on its wheels.
void Settle(TestWorld& t) { t.Step(100, kStep); }

TEST(WheelFrictionCurve, RisesToTheExtremumThenFallsToTheAsymptote) {
  WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  EXPECT_EQ(c.Evaluate(0), 0.0f);
  EXPECT_NEAR(c.Evaluate(0.4f), 2.0f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(-0.4f), 2.0f, 1e-6f) << "the sign is the caller's";
  EXPECT_NEAR(c.Evaluate(0.8f), 1.0f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(5.0f), 1.0f, 1e-6f);
  EXPECT_GT(c.Evaluate(0.2f), c.Evaluate(0.1f));
  EXPECT_GT(c.Evaluate(0.5f), c.Evaluate(0.7f));
}

TEST(WheelCollider, CarRestsOnItsSuspensionWithTheMassShared) {
  TestWorld t;
  MakeFloor(t);
  ToyCar car(t, {0, 0.05f, 0});
  car.Brake(0.5f);
  Settle(t);
  float sum = 0, load = 0;
  for (auto* w : car.wheels) {
    EXPECT_TRUE(w->IsGrounded());
    EXPECT_NEAR(w->SprungMass(), ToyCar::kMass / 4, 1e-4f);
    sum += w->SprungMass();
    // Rest at the target position: half the travel.
    EXPECT_NEAR(w->Compression(), 0.5f * w->suspensionDistance, 0.1f * w->suspensionDistance);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(&hit.collider->Owner(), t.world.Find("Floor"));
    EXPECT_NEAR(hit.force, ToyCar::kMass * 9.81f / 4, 0.25f);
    load += hit.force;
    Vec3 pos;
    Quat rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, ToyCar::kRadius, 0.001f) << "the wheel stands on the floor";
  }
  EXPECT_NEAR(sum, ToyCar::kMass, 1e-4f);
  EXPECT_NEAR(load, ToyCar::kMass * 9.81f, 0.02f * 9.81f) << "the wheels carry the car";
  EXPECT_LT(car.body->Speed(), 5e-3f);

  // Centre of mass forward: the front wheels carry more.
  car.body->SetCenterOfMass({0, 0.03f, 0.04f});
  t.Step(1, kStep);
  EXPECT_GT(car.wheels[0]->SprungMass(), car.wheels[2]->SprungMass() * 2);
  EXPECT_NEAR(car.wheels[0]->SprungMass() + car.wheels[1]->SprungMass() + car.wheels[2]->SprungMass() +
                  car.wheels[3]->SprungMass(),
              ToyCar::kMass, 1e-4f);
}

TEST(WheelCollider, MotorTorqueAcceleratesToASteadySpeedAndTheBrakeStops) {
  TestWorld t;
  MakeFloor(t);
  ToyCar car(t, {0, 0.05f, 0});
  Settle(t);
  car.Motor(0.025f);  // 1 N per driven wheel; drag 1 balances 2 N at 2 m/s
  t.Step(200, kStep);
  float at4 = car.body->Speed();
  t.Step(50, kStep);
  float at5 = car.body->Speed();
  EXPECT_GT(at5, 1.5f);
  EXPECT_LT(at5, 2.1f);
  EXPECT_LT(std::fabs(at5 - at4), 0.03f * at5) << "steady";
  Vec3 v = car.body->Velocity();
  EXPECT_GT(v.z, 0.99f * at5) << "straight ahead";
  EXPECT_GT(car.wheels[2]->Rpm(), 0.9f * at5 / (2 * kPi * ToyCar::kRadius) * 60);

  car.Motor(0);
  car.Brake(0.5f);
  t.Step(100, kStep);
  EXPECT_LT(car.body->Speed(), 0.01f);
  EXPECT_EQ(car.wheels[0]->Rpm(), 0.0f);
}

class Steering : public ::testing::TestWithParam<float> {};

TEST_P(Steering, NegativeTurnsLeftPositiveRight) {
  const float angle = GetParam();
  TestWorld t;
  MakeFloor(t);
  ToyCar car(t, {0, 0.05f, 0});
  Settle(t);
  car.Motor(0.01f);
  car.Steer(angle);
  t.Step(100, kStep);
  Vec3 p = car.Position();
  float yaw = car.body->GetTransform().EulerAngles().y;
  if (yaw > 180) yaw -= 360;
  EXPECT_GT(p.z, 0.1f);
  if (angle < 0) {
    EXPECT_LT(p.x, -0.05f);
    EXPECT_LT(yaw, -10.0f);
  } else {
    EXPECT_GT(p.x, 0.05f);
    EXPECT_GT(yaw, 10.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, Steering, ::testing::Values(-20.0f, 20.0f));

class Parked : public ::testing::TestWithParam<float> {};

// A parked car with its brake held does not creep, jitter or slide: under 1 mm/s over 10 s.
TEST_P(Parked, StandsStillWithTheBrakeHeld) {
  const float slope = GetParam();
  TestWorld t;
  MakeFloor(t, 0.0f, slope);
  // Facing up the slope (a tilt about X raises +Z for a negative angle in this frame: test both
  // directions by the sign of the parameter).
  Quat rot = Quat::Euler(slope, 0, 0);
  ToyCar car(t, rot * Vec3{0, 0.05f, 0}, rot);
  car.Brake(0.5f);
  t.Step(150, kStep);  // settle
  Vec3 start = car.Position();
  float worst = 0;
  for (int i = 0; i < 500; ++i) {  // 10 s
    t.Step(1, kStep);
    worst = std::max(worst, car.body->Speed());
  }
  float drift = Vec3::Distance(car.Position(), start) / 10.0f;
  EXPECT_LT(drift, 0.001f) << "slope " << slope;
  EXPECT_LT(worst, 0.005f) << "no jitter";
}

INSTANTIATE_TEST_SUITE_P(Slopes, Parked, ::testing::Values(0.0f, 5.0f, -5.0f));

// Each wheel finds the nearest thing under itself alone: a block under one wheel (resting,
// in the broadphase's fixed tree), a moving platform under another (in its moving tree), a
// plate above a block under a third; the fourth hangs free.
TEST(WheelCollider, EachWheelFindsTheNearestGroundUnderItself) {
  TestWorld t;
  ToyCar car(t, {0, 1, 0});
  car.body->SetUseGravity(false);
  auto block = [&](const char* name, Vec3 at, Vec3 size) -> SceneObject& {
    SceneObject& o = t.Create(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  };
  block("Step", {-0.055f, 0.99f, 0.08f}, {0.02f, 0.02f, 0.02f});                      // under the front left wheel
  block("Plate", {0.055f, 1.0f, 0.08f}, {0.02f, 0.004f, 0.02f});                      // under the front right one,
  block("Below", {0.055f, 0.985f, 0.08f}, {0.02f, 0.02f, 0.02f});                     // with a block below it
  SceneObject& lift = block("Lift", {0.055f, 0.99f, -0.08f}, {0.02f, 0.02f, 0.02f});  // rear right
  lift.AddComponent<Rigidbody>().SetKinematic(true);
  t.Step(1, kStep);
  const char* expected[4] = {"Step", "Plate", nullptr, "Lift"};
  for (int i = 0; i < 4; ++i) {
    WheelHit hit;
    const bool grounded = car.wheels[i]->GetGroundHit(hit);
    ASSERT_EQ(grounded, expected[i] != nullptr) << car.wheels[i]->Owner().Name();
    if (grounded) {
      EXPECT_EQ(hit.collider->Owner().Name(), expected[i]);
    }
  }
}

TEST(WheelCollider, AirborneWheelIsNotGroundedAndHangsAtFullTravel) {
  TestWorld t;
  ToyCar car(t, {0, 5, 0});
  car.body->SetUseGravity(false);
  t.Step(2, kStep);
  for (auto* w : car.wheels) {
    EXPECT_FALSE(w->IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
    Vec3 pos;
    Quat rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 5 + 0.03f - w->suspensionDistance, 1e-4f);
  }
  car.Motor(0.01f);
  t.Step(10, kStep);
  EXPECT_GT(car.wheels[2]->Rpm(), 0.0f) << "a driven wheel spins up in the air";
  EXPECT_LT(car.body->Speed(), 1e-4f) << "and pushes nothing";
}

}  // namespace
}  // namespace eng::test
