// Trigger overlaps: found by a shape test of the pair, without contact points, with the same
// answer the contact generation gives for touching or penetrating shapes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "PhysicsScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace eng::test {
namespace {

// A kinematic body at `at` (turned by yawDeg) carrying the collider `make` adds.
SceneObject& Visitor(TestWorld& t, Vec3 at, float yawDeg, const std::function<void(SceneObject&)>& make) {
  SceneObject& o = t.Create("Visitor");
  o.GetTransform().SetPositionAndRotation(at, Quat::Euler(0, yawDeg, 0));
  make(o);
  o.AddComponent<Rigidbody>().SetKinematic(true);
  return o;
}

struct OverlapCase {
  const char* name;
  std::function<void(SceneObject&)> trigger;  // the collider of the trigger at the origin
  std::function<void(SceneObject&)> visitor;
  float yawDeg;
  float inside, outside;  // visitor x where it overlaps and where it is just clear
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

void UnitBox(SceneObject& o) { o.AddComponent<BoxCollider>().SetSize({1, 1, 1}); }
void Ball(SceneObject& o, float r) { o.AddComponent<SphereCollider>().SetRadius(r); }
void Tetrahedron(SceneObject& o) {
  auto& m = o.AddComponent<MeshCollider>();
  m.SetMesh({{0, 0.3f, 0}, {-0.2f, -0.2f, -0.2f}, {0.2f, -0.2f, -0.2f}, {0, -0.2f, 0.25f}},
            {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2});
  m.SetConvex(true);
}

class TriggerOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(TriggerOverlap, EntersWhenTheShapesMeetWithoutContactPoints) {
  const OverlapCase& c = GetParam();
  for (bool inside : {true, false}) {
    TestWorld t;
    SceneObject& gate = t.Create("Gate");
    c.trigger(gate);
    gate.GetComponent<Collider>()->SetTrigger(true);
    auto& probe = gate.AddComponent<PhysicsProbe>();
    Visitor(t, {inside ? c.inside : c.outside, 0, 0}, c.yawDeg, c.visitor);
    t.Step(2, kStep);
    EXPECT_EQ(probe.Count("trigger-enter"), inside ? 1 : 0) << (inside ? "inside" : "outside");
    EXPECT_EQ(PhysicsWorld::Of(t.world).ContactManifoldCount(), 0) << "a trigger pair has no contact points";
  }
}

// Unit box trigger (faces at +-0.5) unless named otherwise.
INSTANTIATE_TEST_SUITE_P(Shapes, TriggerOverlap,
                         ::testing::Values(OverlapCase{"sphere_at_a_face", UnitBox,
                                                       [](SceneObject& o) { Ball(o, 0.1f); }, 0, 0.59f, 0.61f},
                                           OverlapCase{"sphere_in_sphere", [](SceneObject& o) { Ball(o, 0.3f); },
                                                       [](SceneObject& o) { Ball(o, 0.1f); }, 0, 0.39f, 0.41f},
                                           // A box turned 45 degrees reaches the face with its vertical edge (0.707
                                           // from its centre): boxes meet as sharp solids.
                                           OverlapCase{"box_edge_at_a_face", UnitBox, UnitBox, 45, 1.197f, 1.217f},
                                           OverlapCase{"box_face_to_face", UnitBox, UnitBox, 0, 0.99f, 1.01f},
                                           OverlapCase{"capsule_at_a_face", UnitBox,
                                                       [](SceneObject& o) {
                                                         auto& cap = o.AddComponent<CapsuleCollider>();
                                                         cap.SetRadius(0.1f);
                                                         cap.SetHeight(0.6f);
                                                       },
                                                       0, 0.59f, 0.62f},
                                           OverlapCase{"hull_at_a_face", UnitBox, Tetrahedron, 0, 0.69f, 0.72f},
                                           // Deep inside: the penetration case of the general test.
                                           OverlapCase{"hull_deep_inside", UnitBox, Tetrahedron, 20, 0.0f, 0.9f},
                                           OverlapCase{"capsule_deep_inside", UnitBox,
                                                       [](SceneObject& o) {
                                                         auto& cap = o.AddComponent<CapsuleCollider>();
                                                         cap.SetRadius(0.1f);
                                                         cap.SetHeight(0.6f);
                                                       },
                                                       0, 0.05f, 0.62f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A unit box trigger at the origin, with a probe of its events.
PhysicsProbe& UnitGate(TestWorld& t) {
  SceneObject& gate = t.Create("Gate");
  UnitBox(gate);
  gate.GetComponent<Collider>()->SetTrigger(true);
  return gate.AddComponent<PhysicsProbe>();
}

// One body of two boxes, one of them inside the trigger: the event names that collider only.
TEST(TriggerOverlapCompound, NamesThePartInside) {
  TestWorld t;
  PhysicsProbe& probe = UnitGate(t);
  SceneObject& body = t.Create("Body");
  body.GetTransform().SetPosition({0.95f, 0, 0});
  for (float x : {-0.4f, 0.4f}) {
    SceneObject& part = t.Create(x < 0 ? "Near" : "Far", &body);
    part.GetTransform().SetLocalPosition({x, 0, 0});
    part.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  }
  body.AddComponent<Rigidbody>().SetKinematic(true);
  t.Step(2, kStep);
  ASSERT_EQ(probe.Count("trigger-enter"), 1);
  EXPECT_EQ(probe.log[0].other, "Near");
  EXPECT_EQ(PhysicsWorld::Of(t.world).ContactManifoldCount(), 0);
  // Moved so that both parts are inside, then out again.
  body.GetTransform().SetPosition({0, 0, 0});
  t.Step(1, kStep);
  EXPECT_EQ(probe.Count("trigger-enter"), 2);
  body.GetTransform().SetPosition({3, 0, 0});
  t.Step(1, kStep);
  EXPECT_EQ(probe.Count("trigger-exit"), 2);
}

// A concave mesh on a kinematic body is not a shape the overlap test takes: the pair goes
// through the contact generation and still reports its overlap.
TEST(TriggerOverlapCompound, ConcaveMeshOnAKinematicBodyStillEnters) {
  TestWorld t;
  PhysicsProbe& probe = UnitGate(t);
  SceneObject& slab = t.Create("Slab");
  slab.GetTransform().SetPosition({0.3f, 0, 0});
  slab.AddComponent<MeshCollider>().SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}},
                                            {0, 2, 1, 0, 3, 2});
  slab.AddComponent<Rigidbody>().SetKinematic(true);
  t.Step(2, kStep);
  EXPECT_EQ(probe.Count("trigger-enter"), 1);
}

// A box that comes to rest and sleeps inside a trigger stays inside it: no exit while it
// sleeps, though resting static colliders are not tested against sleeping bodies.
TEST(TriggerSleep, ABodyAsleepInsideStaysInside) {
  TestWorld t;
  MakeFloor(t);
  PhysicsProbe& probe = UnitGate(t);
  Rigidbody& box = MakeBox(t, "Box", {0, 0.1f, 0}, {0.1f, 0.1f, 0.1f}, 0.2f);
  t.Step(250, kStep);  // 5 s
  ASSERT_TRUE(box.IsSleeping());
  t.Step(50, kStep);
  EXPECT_EQ(probe.Count("trigger-enter"), 1);
  EXPECT_EQ(probe.Count("trigger-exit"), 0);
}

}  // namespace
}  // namespace eng::test
