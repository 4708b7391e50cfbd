/*
 * Plays small scenes through fixed steps and checks which contact and trigger callbacks arrive,
 * how often, in what order and with what data. Probe components on the objects append each
 * callback to a log with its frame, and the tests read those logs after stepping. The trigger
 * tests share a fixture whose ball floats without gravity, so its velocity alone decides when it
 * meets the gate. The contact tests drop boxes onto a static floor and compare what the two sides
 * hear. Callbacks come out of stepping, so a change made by a test shows in the logs after a later
 * Step.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace eng::test {
namespace {

// A trigger box (the race gate) and a ball rolling through it.
class TriggerScene : public ::testing::Test {
 protected:
  // The gate has no Rigidbody, so it stays put, and it spans z = -0.5 to 0.5. The ball carries the
  // body. Without gravity it keeps to y = 0 and moves once a test gives it a velocity.
  void SetUp() override {
    gate = &t.Create("Gate");
    gate->GetTransform().SetPosition({0, 0, 0});
    auto& box = gate->AddComponent<BoxCollider>();
    box.SetSize({2, 2, 1});
    box.SetTrigger(true);
    gateProbe = &gate->AddComponent<PhysicsProbe>();

    ball = &t.Create("Ball");
    ball->GetTransform().SetPosition({0, 0, -2});
    ball->AddComponent<SphereCollider>().SetRadius(0.2f);
    body = &ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    ballProbe = &ball->AddComponent<PhysicsProbe>();
  }
  TestWorld t;
  SceneObject* gate = nullptr;
  SceneObject* ball = nullptr;
  Rigidbody* body = nullptr;
  PhysicsProbe* gateProbe = nullptr;
  PhysicsProbe* ballProbe = nullptr;
};

TEST_F(TriggerScene, EnterAndExitOnceEachOnBothSides) {
  // 2 m/s is 0.04 m per step, so 150 steps carry the ball 6 m, right through the gate and out
  // again.
  body->SetVelocity({0, 0, 2});
  t.Step(150, kStep);  // 3 s: from z = -2 to z = 4
  for (PhysicsProbe* p : {gateProbe, ballProbe}) {
    EXPECT_EQ(p->Count("trigger-enter"), 1);
    EXPECT_EQ(p->Count("trigger-exit"), 1);
    EXPECT_EQ(p->Count("enter"), 0) << "a trigger makes no contact";
  }
  EXPECT_EQ(gateProbe->log[0].other, "Ball");
  EXPECT_EQ(ballProbe->log[0].other, "Gate");
  // Passing through at 2 m/s: the ball's front reaches the gate (z = -0.7) after ~0.65 s.
  EXPECT_NEAR(static_cast<float>(gateProbe->log[0].frame) * kStep, 0.67f, 0.05f);
  EXPECT_GT(ball->GetTransform().Position().z, 3.5f) << "not slowed by the trigger";
}

// One way for the ball to stop overlapping while it sits in the gate. leave is a plain function
// pointer, so the lambdas given for it cannot capture. With ballHearsExit false the ball's own
// exit is left unchecked, not required to be absent.
struct InsideCase {
  const char* name;
  void (*leave)(TestWorld&, SceneObject& ball);
  bool ballHearsExit;
};

class LeavingInside : public TriggerScene, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(LeavingInside, ExitFiresOnce) {
  body->SetVelocity({0, 0, 2});
  t.Step(50, kStep);  // z = 0: inside
  // Stops the ball inside. Left rolling, it would cover another 1.2 m in the 30 steps below and
  // leave by itself, and the exit would prove nothing about the way being tested.
  body->SetVelocity({});
  ASSERT_EQ(gateProbe->Count("trigger-enter"), 1);
  GetParam().leave(t, *ball);
  t.Step(30, kStep);
  EXPECT_EQ(gateProbe->Count("trigger-exit"), 1);
  EXPECT_EQ(gateProbe->Count("trigger-enter"), 1);
  // Reads the last entry just when the exit is there, so a failed count above is not followed by a
  // misleading name check. The name has to be readable even for a destroyed ball.
  if (gateProbe->Count("trigger-exit") == 1) {
    EXPECT_EQ(gateProbe->log.back().other, "Ball");
  }
  if (GetParam().ballHearsExit) {
    EXPECT_EQ(ballProbe->Count("trigger-exit"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingInside,
    ::testing::Values(InsideCase{"destroyed", [](TestWorld& t, SceneObject& b) { t.world.Destroy(&b); }, false},
                      InsideCase{"deactivated", [](TestWorld&, SceneObject& b) { b.SetActive(false); }, false},
                      InsideCase{"collider disabled",
                                 [](TestWorld&, SceneObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
                                 true},
                      InsideCase{"layer no longer interacts",
                                 [](TestWorld& t, SceneObject& b) {
                                   // The gate is on layer 0, where new objects start. The pair is
                                   // ignored first and the ball then moved to layer 12, so the
                                   // overlap has to end although nothing has moved.
                                   PhysicsWorld::Of(t.world).IgnoreLayerCollision(0, 12);
                                   b.SetLayer(12);
                                 },
                                 true}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in parameter names, so the spaces have
      // to go.
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// The body sits on Car while the collider sits on its child Shell, and the two carry different
// tags. That way the checks can tell whether a field was taken from the collider's object or from
// the body's.
TEST(Contacts, ChildColliderReportsTheBodysObjectAndTag) {
  TestWorld t;
  SceneObject& floor = MakeFloor(t);
  auto& floorProbe = floor.AddComponent<PhysicsProbe>();
  SceneObject& car = t.Create("Car");
  car.SetTag("Player");
  car.GetTransform().SetPosition({0, 1, 0});
  SceneObject& shell = t.Create("Shell", &car);
  shell.SetTag("PlayerTelo");
  shell.AddComponent<BoxCollider>().SetSize({0.5f, 0.2f, 1});
  car.AddComponent<Rigidbody>();
  auto& carProbe = car.AddComponent<PhysicsProbe>();
  auto& shellProbe = shell.AddComponent<PhysicsProbe>();
  t.Step(100, kStep);

  ASSERT_EQ(floorProbe.Count("enter"), 1);
  // The probe stores a Collision on enter and not on exit, so index 0 belongs to the first enter.
  const Collision& c = floorProbe.collisions[0];
  EXPECT_EQ(floorProbe.log[0].other, "Shell") << "the collider is the child";
  EXPECT_EQ(floorProbe.log[0].otherTag, "Player") << "the object is the body's root";
  EXPECT_EQ(c.Object(), &car);
  EXPECT_EQ(c.GetTransform(), &car.GetTransform());
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.01f);
  EXPECT_LT(c.contacts[0].normal.y, -0.99f) << "out of the other collider (the car) toward the receiver";
  EXPECT_LT(c.relativeVelocity.y, -1.0f) << "the car came down onto the floor";

  ASSERT_EQ(carProbe.Count("enter"), 1) << "the body's object hears its child's contact";
  EXPECT_EQ(carProbe.log[0].other, "Floor");
  EXPECT_EQ(shellProbe.Count("enter"), 0) << "a child collider's own object does not";
  // The same touch seen from the car: the other side is now the floor, so the normal and the
  // relative velocity both point the opposite way from what the floor received.
  EXPECT_EQ(carProbe.collisions[0].Object(), &floor);
  EXPECT_GT(carProbe.collisions[0].contacts[0].normal.y, 0.99f);
  EXPECT_GT(carProbe.collisions[0].relativeVelocity.y, 1.0f);
}

TEST(Contacts, BeginOncePerTouchExitWhenApartInAFixedOrder) {
  TestWorld t;
  SceneObject& floor = MakeFloor(t);
  auto& probe = floor.AddComponent<PhysicsProbe>();
  // Created Zed first, then Alpha: same drop, same step; reported in registration order.
  Rigidbody& zed = MakeBox(t, "Zed", {2, 0.6f, 0}, {0.2f, 0.2f, 0.2f});
  Rigidbody& alpha = MakeBox(t, "Alpha", {-2, 0.6f, 0}, {0.2f, 0.2f, 0.2f});
  // The boxes fall 0.5 m in about 0.32 s, so most of these 2 s are spent resting on the floor.
  t.Step(100, kStep);
  ASSERT_EQ(probe.Count("enter"), 2) << "resting keeps the contact: no second begin";
  EXPECT_EQ(probe.log[0].other, "Zed");
  EXPECT_EQ(probe.log[1].other, "Alpha");
  // Equal frames show that both contacts began in one step, so the order above cannot come from
  // landing time.
  EXPECT_EQ(probe.log[0].frame, probe.log[1].frame);

  alpha.GetTransform().SetPosition({-2, 1, 0});
  // Three steps are enough to notice the separation but far too few to fall 0.9 m, so Alpha's new
  // landing falls into the next 100 steps and brings the count to 3.
  t.Step(3, kStep);
  ASSERT_EQ(probe.Count("exit"), 1);
  EXPECT_EQ(probe.log.back().other, "Alpha");
  t.Step(100, kStep);
  EXPECT_EQ(probe.Count("enter"), 3);
  (void)zed;
}

TEST(Contacts, DestroyingMostCollidersInOneFrameKeepsTheRestInOrder) {
  TestWorld t;
  SceneObject& floor = MakeFloor(t);
  auto& probe = floor.AddComponent<PhysicsProbe>();
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < 8; ++i)
    boxes.push_back(&MakeBox(t, "Box" + std::to_string(i), {static_cast<float>(i) - 4, 2, 0}, {0.2f, 0.2f, 0.2f}));
  t.Step(1, kStep);
  // Most of them go in one frame (the list closes its holes), one of the rest moved just before.
  boxes[6]->GetTransform().SetPosition({2, 3, 0});
  // Leaves Box3 at x = -1 and Box6 at x = 2. The total of three enters below also shows that no
  // destroyed box reported a landing.
  for (int i : {0, 1, 2, 4, 5, 7}) t.world.Destroy(&boxes[i]->Owner());
  t.Step(1, kStep);
  PhysicsWorld& physics = PhysicsWorld::Of(t.world);
  physics.IgnoreLayerCollision(3, 4, true);  // walks every registered collider
  // Takes the place of the destroyed Box2. It starts from Box3's height but a couple of steps
  // later, so it lands just after Box3 and still ahead of Box6, which has a metre further to fall.
  Rigidbody& late = MakeBox(t, "Late", {-2, 2, 0}, {0.2f, 0.2f, 0.2f});
  t.Step(150, kStep);
  ASSERT_EQ(probe.Count("enter"), 3);
  EXPECT_EQ(probe.log[0].other, "Box3") << "dropped from 2 m";
  EXPECT_EQ(probe.log[1].other, "Late");
  EXPECT_EQ(probe.log[2].other, "Box6") << "dropped from 3 m";
  for (Rigidbody* b : {boxes[3], boxes[6], &late}) EXPECT_LT(b->GetTransform().Position().y, 0.5f);
}

}  // namespace
}  // namespace eng::test
