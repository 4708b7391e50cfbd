/*
 * Builds small physics scenes, advances them in fixed 0.02 s steps and checks the pose, velocity,
 * sleep state and ray hits that result. Each test makes its own world, attaches colliders and
 * usually a rigidbody to scene objects, then reads results back through the transform or the body.
 * Several checks deliberately run without a step, because impulses and collider edits are expected
 * to show at once. Where a body joins or leaves a running world, the order of steps and edits is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace eng::test {
namespace {

struct SettleCase {
  float size;  // edge length, metres
};

class BoxSettles : public ::testing::TestWithParam<SettleCase> {};

// From a 5 cm block to a 5 m crate, a dropped box comes to rest on the floor with its centre
// half its height above it (within 2 % of the size) and stops moving.
TEST_P(BoxSettles, RestsAtHalfItsHeightAndSleeps) {
  const float s = GetParam().size;
  TestWorld t;
  MakeFloor(t);
  // The centre starts at 1.5 sizes, so the box falls one full size before landing. The mass grows
  // with volume, and the constant keeps the smallest from being almost massless: 0.05 m gives
  // about 0.051 kg, 5 m gives about 1250 kg.
  Rigidbody& box = MakeBox(t, "Box", {0, s * 1.5f, 0}, {s, s, s}, 10.0f * s * s * s + 0.05f);
  t.Step(250, kStep);  // 5 s
  Vec3 p = box.GetTransform().Position();
  EXPECT_NEAR(p.y, s * 0.5f, 0.02f * s) << "size " << s;
  EXPECT_NEAR(p.x, 0.0f, 0.01f * s);
  EXPECT_NEAR(p.z, 0.0f, 0.01f * s);
  // The fixed 1e-3 matters for small boxes: the limit is 0.0015 m/s at 5 cm but 0.051 m/s at 5 m.
  EXPECT_LT(box.Speed(), 0.01f * s + 1e-3f);
  EXPECT_LT(Quat::Angle(box.GetTransform().Rotation(), Quat::Identity()), 0.5f);
  EXPECT_TRUE(box.IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoxSettles,
                         ::testing::Values(SettleCase{0.05f}, SettleCase{0.25f}, SettleCase{1.0f}, SettleCase{5.0f}));

// Boxes turned about their vertical axis settle and sleep like unturned ones: the physics'
// own write-back of an awake body's pose is not taken for a move by code (which would wake it)
// when the rotation's length rounds a little off 1.
TEST(Rigidbody, TurnedBoxesComeToRestAndSleep) {
  for (float yaw : {0.0f, 17.0f, 30.0f, 45.0f, 72.5f, 133.0f}) {
    TestWorld t;
    MakeFloor(t);
    Rigidbody& box = MakeBox(t, "Box", {0, 0.05f, 0}, {0.05f, 0.05f, 0.05f}, 0.1f);
    box.GetTransform().SetRotation(Quat::Euler(0, yaw, 0));
    t.Step(250, kStep);  // 5 s
    EXPECT_TRUE(box.IsSleeping()) << "yaw " << yaw;
  }
}

TEST(Rigidbody, SmallFastSphereDoesNotTunnelThroughThinFloor) {
  TestWorld t;
  MakeFloor(t, 0.0f, 0.0f, {4, 0.01f, 4});
  SceneObject& o = t.Create("Pellet");
  o.GetTransform().SetPosition({0, 1, 0});
  o.AddComponent<SphereCollider>().SetRadius(0.01f);
  auto& rb = o.AddComponent<Rigidbody>();
  rb.SetMass(0.01f);
  rb.SetVelocity({0, -30, 0});  // 60 cm per step against a 1 cm floor
  t.Step(25, kStep);
  // Positions alone would miss the floor: at 30 m/s the pellet goes from 1 m to about 0.4 and then
  // about -0.2, never overlapping the floor at the end of a step. Without a swept check it would
  // be many metres below after 25 steps.
  EXPECT_GT(o.GetTransform().Position().y, -0.05f);
}

TEST(Rigidbody, ConstraintMask122FallsStraightDownWithoutTurning) {
  TestWorld t;
  MakeFloor(t, 0.0f, 20.0f);  // a slope would make a free box slide and tumble
  Rigidbody& rb = MakeBox(t, "Box", {0.3f, 2, 0.2f}, {0.2f, 0.2f, 0.2f});
  rb.SetConstraints(122);
  // A start rotation other than identity tells a held rotation from one that was reset.
  Quat start = Quat::Euler(10, 30, 5);
  rb.GetTransform().SetRotation(start);
  // The velocities, impulse and torque all act along axes the mask must hold, so a leak in any of
  // them shows as sideways drift or turning.
  rb.SetVelocity({1, 0, -1});
  rb.SetAngularVelocity({90, 90, 90});
  rb.AddForce({5, 0, 5}, ForceMode::Impulse);
  rb.AddTorque({1, 1, 1}, ForceMode::Impulse);
  float lastY = 2;
  for (int i = 0; i < 100; ++i) {
    t.Step(1, kStep);
    Vec3 p = rb.GetTransform().Position();
    ASSERT_NEAR(p.x, 0.3f, 1e-5f) << "frame " << i;
    ASSERT_NEAR(p.z, 0.2f, 1e-5f) << "frame " << i;
    ASSERT_LE(p.y, lastY + 2e-3f) << "at most a landing bounce";
    lastY = p.y;
  }
  // Guards against a mask that also locks Y, which would pass the checks in the loop.
  EXPECT_LT(lastY, 1.0f);
  EXPECT_LT(Quat::Angle(rb.GetTransform().Rotation(), start), 0.01f);
}

struct ModeCase {
  ForceMode mode;
  float expectedDv;  // for a push of 2 on a 4 kg body over one 0.02 s step
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirUnits) {
  TestWorld t;
  // This step runs before the body exists, so the body lives through exactly one step and the push
  // acts for 0.02 s only.
  t.Step(1, kStep);
  Rigidbody& rb = MakeBox(t, "Box", {0, 5, 0}, {1, 1, 1}, 4.0f);
  rb.SetUseGravity(false);
  rb.AddForce({2, 0, 0}, GetParam().mode);
  t.Step(1, kStep);
  EXPECT_NEAR(rb.Velocity().x, GetParam().expectedDv, 1e-4f);
  EXPECT_NEAR(rb.Velocity().y, 0.0f, 1e-6f);
}

// Force and Impulse divide by the mass, Force and Acceleration scale with the step. The results
// are 0.01, 0.04, 0.5 and 2 m/s, all different, so two swapped modes cannot pass.
INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 2.0f * 0.02f / 4.0f},
                                           ModeCase{ForceMode::Acceleration, 2.0f * 0.02f},
                                           ModeCase{ForceMode::Impulse, 2.0f / 4.0f},
                                           ModeCase{ForceMode::VelocityChange, 2.0f}));

TEST(Rigidbody, DragSlowsByOneMinusDragTimesStep) {
  TestWorld t;
  t.Step(1, kStep);
  Rigidbody& rb = MakeBox(t, "Box", {0, 5, 0});
  rb.SetUseGravity(false);
  rb.SetDrag(2.0f);
  rb.SetVelocity({1, 0, 0});
  t.Step(10, kStep);
  // Ten factors of 0.96 give about 0.6648. Continuous decay, exp(-0.4), would give about 0.6703,
  // which the tolerance rejects.
  EXPECT_NEAR(rb.Velocity().x, std::pow(1.0f - 2.0f * 0.02f, 10.0f), 1e-3f);
}

TEST(Rigidbody, ExplosionPushesAwayWithLinearFallOffAndNothingBeyondRadius) {
  TestWorld t;
  t.Step(1, kStep);
  const float force = 10, radius = 4;
  // The distances are 1, 2, 3, about 4.1 and 5 against a radius of 4. The diagonal case is outside
  // although each coordinate is below 4, so it catches a per-axis range test.
  struct Case {
    Vec3 at;
  } cases[] = {{{1, 0, 0}}, {{0, 0, -2}}, {{0, 3, 0}}, {{-2.9f, 0, 2.9f}}, {{5, 0, 0}}};
  std::vector<Rigidbody*> bodies;
  for (auto& c : cases) {
    Rigidbody& rb = MakeBox(t, "B", c.at, {0.1f, 0.1f, 0.1f}, 2.0f);
    rb.SetUseGravity(false);
    bodies.push_back(&rb);
  }
  for (Rigidbody* rb : bodies) rb->AddExplosionForce(force, {0, 0, 0}, radius, 0.0f, ForceMode::Impulse);
  for (size_t i = 0; i < bodies.size(); ++i) {
    Vec3 at = cases[i].at;
    float d = at.Magnitude();
    // Read without a step in between: an impulse must change the velocity immediately.
    Vec3 v = bodies[i]->Velocity();
    if (d > radius) {
      EXPECT_EQ(v, Vec3::Zero()) << i;
      continue;
    }
    // With mass 2, distance 1 gives 10 * 0.75 / 2 = 3.75 m/s, and distance 3 gives 1.25.
    float expected = force * (1 - d / radius) / 2.0f;
    EXPECT_NEAR(v.Magnitude(), expected, 1e-4f) << i;
    EXPECT_NEAR(Vec3::Angle(v, at), 0.0f, 0.05f) << i;
  }
  // The upwards modifier lowers the apparent centre: a body level with it is lifted.
  Rigidbody& side = MakeBox(t, "Side", {2, 0, 0}, {0.1f, 0.1f, 0.1f}, 1.0f);
  side.SetUseGravity(false);
  side.AddExplosionForce(force, {0, 0, 0}, radius, 1.0f, ForceMode::Impulse);
  EXPECT_GT(side.Velocity().y, 0.1f);
  EXPECT_GT(side.Velocity().x, 0.1f);
  // The fall-off still uses the real centre: 10 * (1 - 2/4) = 5 at mass 1. Measured from a centre
  // lowered by 1, the distance would be about 2.24 and the speed about 4.4.
  EXPECT_NEAR(side.Velocity().Magnitude(), force * 0.5f, 1e-4f);
}

TEST(Rigidbody, KinematicIgnoresForcesAndGravityButPushesOthers) {
  TestWorld t;
  MakeFloor(t);
  Rigidbody& kin = MakeBox(t, "Pusher", {0, 0.5f, 0});
  kin.SetKinematic(true);
  kin.AddForce({100, 0, 0});
  kin.AddForce({100, 0, 0}, ForceMode::VelocityChange);
  kin.AddExplosionForce(100, {0, 0.5f, -1}, 5);
  kin.AddTorque({0, 100, 0}, ForceMode::Impulse);
  t.Step(50, kStep);
  // Exact equality, because nothing may write to a kinematic body's pose except code that moves
  // it.
  EXPECT_EQ(kin.GetTransform().Position(), (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(kin.GetTransform().Rotation(), Quat::Identity());

  Rigidbody& box = MakeBox(t, "Box", {1.2f, 0.5f, 0}, {1, 1, 1}, 1.0f);
  t.Step(20, kStep);
  float before = box.GetTransform().Position().x;
  for (int i = 0; i < 50; ++i) {  // slide the pusher 1 m to the right over one second
    // Moves of 0.02 m per 0.02 s step amount to 1 m/s. Computing the position from the index
    // avoids accumulated rounding, so the last one is exactly 1.0 for the comparison below.
    kin.GetTransform().SetPosition({0.02f * static_cast<float>(i + 1), 0.5f, 0});
    t.Step(1, kStep);
  }
  EXPECT_GT(box.GetTransform().Position().x, before + 0.5f);
  EXPECT_EQ(kin.GetTransform().Position(), (Vec3{1.0f, 0.5f, 0}));
}

TEST(Rigidbody, AddedAndRemovedAtRunTime) {
  TestWorld t;
  MakeFloor(t);
  SceneObject& o = t.Create("Crate");
  o.GetTransform().SetPosition({0, 3, 0});
  o.AddComponent<BoxCollider>();
  t.Step(10, kStep);
  EXPECT_EQ(o.GetTransform().Position().y, 3.0f) << "a collider alone is static";

  Rigidbody& rb = o.AddComponent<Rigidbody>();
  t.Step(20, kStep);
  float falling = o.GetTransform().Position().y;
  EXPECT_LT(falling, 2.8f);

  // Only the body component is destroyed; the object and its collider stay. The reference height
  // is read after one more step, so the test holds whether removal acts at once or during that
  // step.
  t.world.Destroy(&rb);
  t.Step(1, kStep);
  float frozen = o.GetTransform().Position().y;
  t.Step(20, kStep);
  EXPECT_EQ(o.GetTransform().Position().y, frozen) << "static again once the body is gone";
  // And still solid: a ray finds it.
  auto hit = physics::Raycast(t.world, {0, 10, 0}, Vec3::Down());
  ASSERT_TRUE(hit.has_value());
  // The floor lies under the same ray, so a hit alone would not prove that the crate is still
  // solid.
  EXPECT_EQ(&hit->collider->Owner(), &o);
}

TEST(Rigidbody, TeleportByTransformKeepsVelocity) {
  TestWorld t;
  Rigidbody& rb = MakeBox(t, "Box", {0, 0, 0});
  rb.SetUseGravity(false);
  rb.SetVelocity({1, 0, 0});
  t.Step(5, kStep);
  rb.GetTransform().SetPosition({10, 0, 0});
  t.Step(5, kStep);
  // Five steps at 1 m/s cover 0.1 m after the jump. If the jump were turned into velocity, it
  // would add hundreds of metres per second.
  EXPECT_NEAR(rb.GetTransform().Position().x, 10.1f, 1e-4f);
  EXPECT_NEAR(rb.Velocity().x, 1.0f, 1e-5f);
}

TEST(Rigidbody, CentreOfMassFromCollidersUntilSet) {
  TestWorld t;
  SceneObject& o = t.Create("Body");
  SceneObject& a = t.Create("A", &o);
  a.GetTransform().SetLocalPosition({1, 0, 0});
  a.AddComponent<BoxCollider>();
  SceneObject& b = t.Create("B", &o);
  b.GetTransform().SetLocalPosition({-1, 0, 0});
  b.AddComponent<BoxCollider>().SetSize({2, 1, 1});  // twice the volume
  auto& rb = o.AddComponent<Rigidbody>();
  Vec3 com = rb.CenterOfMass();
  // The volumes 1 and 2 sit at x = 1 and x = -1, so the centre is (1 - 2) / 3.
  EXPECT_NEAR(com.x, -1.0f / 3.0f, 1e-5f);
  rb.SetCenterOfMass({0, -0.5f, 0});
  EXPECT_NEAR(rb.WorldCenterOfMass().y, -0.5f, 1e-5f);
  rb.ResetCenterOfMass();
  EXPECT_NEAR(rb.CenterOfMass().x, -1.0f / 3.0f, 1e-5f);
}

TEST(MeshCollider, ConcaveFloorHoldsConvexMeshBody) {
  TestWorld t;
  SceneObject& floor = t.Create("Ground");
  floor.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  SceneObject& rock = t.Create("Rock");
  rock.GetTransform().SetPosition({0, 1, 0});
  auto& mesh = rock.AddComponent<MeshCollider>();
  // The eight corners of a 0.2 m cube with an empty index list: the convex shape comes from the
  // points alone, and its centre rests at 0.1.
  mesh.SetMesh({{-0.1f, -0.1f, -0.1f},
                {0.1f, -0.1f, -0.1f},
                {0.1f, -0.1f, 0.1f},
                {-0.1f, -0.1f, 0.1f},
                {-0.1f, 0.1f, -0.1f},
                {0.1f, 0.1f, -0.1f},
                {0.1f, 0.1f, 0.1f},
                {-0.1f, 0.1f, 0.1f}},
               {});
  mesh.SetConvex(true);
  rock.AddComponent<Rigidbody>();
  t.Step(150, kStep);
  EXPECT_NEAR(rock.GetTransform().Position().y, 0.1f, 0.005f);
}

TEST(MeshCollider, ConcaveMeshIsLeftOutOfADynamicBodyWithAWarning) {
  TestWorld t;
  MakeFloor(t);
  SceneObject& o = t.Create("Bowl");
  o.GetTransform().SetPosition({0, 1, 0});
  o.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 2, 1});
  o.AddComponent<Rigidbody>();
  t.Step(60, kStep);
  EXPECT_TRUE(t.log.Contains("concave MeshCollider on 'Bowl'"));
  // Free fall for 1.2 s covers about 7 m, so the body ends well below the floor that would have
  // stopped a colliding shape.
  EXPECT_LT(o.GetTransform().Position().y, -1.0f) << "nothing of it collides, so it falls through";
}

// No step runs here, so each ray must see the latest edit by itself. The box top goes from 0.5 to
// 2 with height 4, then to 1 with the scale of 0.5. The capsule stands at x = 5 to stay out of the
// box's ray.
TEST(Collider, SizeChangeTakesEffectAtOnce) {
  TestWorld t;
  SceneObject& o = t.Create("Box");
  auto& box = o.AddComponent<BoxCollider>();
  auto& capsule = t.Create("Capsule").AddComponent<CapsuleCollider>();
  capsule.GetTransform().SetPosition({5, 0, 0});
  EXPECT_NEAR(physics::Raycast(t.world, {0, 10, 0}, Vec3::Down())->point.y, 0.5f, 1e-4f);
  box.SetSize({1, 4, 1});
  EXPECT_NEAR(physics::Raycast(t.world, {0, 10, 0}, Vec3::Down())->point.y, 2.0f, 1e-4f);
  o.GetTransform().SetLocalScale({1, 0.5f, 1});
  EXPECT_NEAR(physics::Raycast(t.world, {0, 10, 0}, Vec3::Down())->point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(physics::Raycast(t.world, {5, 10, 0}, Vec3::Down())->point.y, 1.0f, 1e-4f);
  capsule.SetHeight(3);
  EXPECT_NEAR(physics::Raycast(t.world, {5, 10, 0}, Vec3::Down())->point.y, 1.5f, 1e-4f);
  box.SetEnabled(false);
  EXPECT_FALSE(physics::Raycast(t.world, {0, 10, 0}, Vec3::Down()).has_value());
}

}  // namespace
}  // namespace eng::test
