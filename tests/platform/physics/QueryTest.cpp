/*
 * Checks ray, line, sphere and overlap queries, collider bounds and the layer matrix against small
 * scenes with known distances. Most tests share a fixture with three unit boxes in a row along +Z
 * and add their own objects beside or in front of them. Queries and bounds are often read right
 * after a transform, layer or size change with no step in between, so they have to bring the
 * physics up to date themselves. Expected values follow from the half size of 0.5: the boxes' near
 * faces lie at z = 1.5, 3.5 and 5.5.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace eng::test {
namespace {

class Queries : public ::testing::Test {
 protected:
  // The step comes before the boxes are made, so no step has seen them when a test starts. The
  // first query has to pick them up.
  void SetUp() override {
    t.Step(1, kStep);
    // Three unit boxes stacked along +Z at z = 2, 4, 6; the middle one on layer 8.
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = t.Create("Box" + std::to_string(i));
      o.GetTransform().SetPosition({0, 0, 2.0f + 2.0f * static_cast<float>(i)});
      o.AddComponent<BoxCollider>();
      boxes.push_back(&o);
    }
    boxes[1]->SetLayer(8);
  }
  TestWorld t;
  std::vector<SceneObject*> boxes;
};

TEST_F(Queries, RaycastReturnsTheNearestHitWithItsDetails) {
  // The direction has length 5, yet the distance comes back as 1.5: it is measured in metres along
  // the ray, not in multiples of the vector given.
  auto hit = physics::Raycast(t.world, {0, 0, 0}, {0, 0, 5});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  // There is no rigid body here, so Object() names the collider's own object.
  EXPECT_EQ(hit->Object(), boxes[0]);
  EXPECT_EQ(&hit->collider->Owner(), boxes[0]);
  EXPECT_FALSE(hit->rigidbody);
  EXPECT_FALSE(physics::Raycast(t.world, {0, 0, 0}, {0, 0, 1}, 1.4f).has_value()) << "too short";
  EXPECT_FALSE(physics::Raycast(t.world, {0, 0, 0}, {0, 0, -1}).has_value()) << "wrong way";
  EXPECT_FALSE(physics::Raycast(t.world, {0, 0, 0}, {0, 0, 0}).has_value()) << "no direction";
}

TEST_F(Queries, UnlimitedRayReachesFarAndStaysPrecise) {
  SceneObject& far = t.Create("Far");
  far.GetTransform().SetPosition({0, 0, 400});
  far.AddComponent<BoxCollider>();
  // Starts at y = 0.3, still within the boxes' half height of 0.5, and passes through the three of
  // them before Far, whose near face is at 400 - 0.5.
  auto all = physics::RaycastAll(t.world, {0, 0.3f, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_NEAR(all.back().distance, 399.5f, 2e-3f);
  EXPECT_NEAR(all[0].distance, 1.5f, 1e-4f);
}

TEST_F(Queries, MaskExcludesLayers) {
  // Boxes 0 and 2 stay on layer 0, where new objects start, and box 1 is on layer 8, so a mask and
  // its complement split the row.
  struct Case {
    LayerMask mask;
    std::vector<int> expected;  // box indices, nearest first
  } cases[] = {
      {layers::kEverything, {0, 1, 2}},
      {~layers::Bit(0), {1}},
      {layers::Bit(0), {0, 2}},
      {layers::kNothing, {}},
  };
  for (const Case& c : cases) {
    auto all = physics::RaycastAll(t.world, {0, 0, 0}, {0, 0, 1}, kInfinity, c.mask);
    ASSERT_EQ(all.size(), c.expected.size()) << c.mask;
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].Object(), boxes[static_cast<size_t>(c.expected[i])]);
  }
  boxes[0]->SetLayer(2);  // "Ignore Raycast": out of the default mask at once
  EXPECT_EQ(physics::Raycast(t.world, {0, 0, 0}, {0, 0, 1})->Object(), boxes[1]);
}

// The gate fills z = 0.25 to 0.75, between the origin and Box0, so it would be the nearest hit if
// triggers counted. The full mask rules out that its layer hides it.
TEST_F(Queries, TriggersAreNeverHit) {
  SceneObject& gate = t.Create("Gate");
  gate.GetTransform().SetPosition({0, 0, 0.5f});
  auto& box = gate.AddComponent<BoxCollider>();
  box.SetSize({0.5f, 0.5f, 0.5f});
  box.SetTrigger(true);
  EXPECT_EQ(physics::Raycast(t.world, {0, 0, 0}, {0, 0, 1}, kInfinity, layers::kEverything)->Object(), boxes[0]);
  EXPECT_EQ(physics::RaycastAll(t.world, {0, 0, 0}, {0, 0, 1}, kInfinity, layers::kEverything).size(), 3u);
  // Starts behind the gate so that the sphere sweeps through its whole depth.
  EXPECT_EQ(physics::SphereCast(t.world, {0, 0, -1}, 0.1f, {0, 0, 1})->Object(), boxes[0]);
}

TEST_F(Queries, LinecastAndSphereCast) {
  EXPECT_FALSE(physics::Linecast(t.world, {0, 0, 0}, {0, 0, 1.4f}).has_value());
  // Cast from the far end back to the origin, so the nearest box is the last of the row and the
  // face met is its back one at 6 + 0.5.
  auto line = physics::Linecast(t.world, {0, 0, 7}, {0, 0, 0});
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->Object(), boxes[2]);
  EXPECT_NEAR(line->point.z, 6.5f, 1e-4f);

  // Head on: the sphere's centre travels until its front touches the face.
  auto sweep = physics::SphereCast(t.world, {0.3f, 0, 0}, 0.3f, {0, 0, 1});
  ASSERT_TRUE(sweep.has_value());
  EXPECT_EQ(sweep->Object(), boxes[0]);
  // The distance is the centre's travel, 1.5 - 0.3 = 1.2, while the point is where the surfaces
  // touch, on the box's face.
  EXPECT_NEAR(sweep->distance, 1.2f, 2e-3f);
  EXPECT_NEAR(sweep->point.z, 1.5f, 2e-3f);
  EXPECT_NEAR(sweep->normal.z, -1.0f, 1e-3f);
  // Beside the boxes a ray misses where the sphere's radius still catches an edge.
  EXPECT_FALSE(physics::Raycast(t.world, {0.7f, 0, 0}, {0, 0, 1}).has_value());
  // The centre line passes 0.2 beside the box's edge at x = 0.5. A radius of 0.3 meets that edge
  // sqrt(0.3² - 0.2²), about 0.22, before the face's depth, so the travel is about 1.28: later
  // than head on but short of 1.5.
  auto edge = physics::SphereCast(t.world, {0.7f, 0, 0}, 0.3f, {0, 0, 1});
  ASSERT_TRUE(edge.has_value());
  EXPECT_EQ(edge->Object(), boxes[0]);
  EXPECT_GT(edge->distance, 1.2f);
  EXPECT_LT(edge->distance, 1.5f);
}

// The collider is on the child and the body on the parent. The hit keeps the two apart: collider
// leads to the shell, while rigidbody and Object() lead to the car.
TEST_F(Queries, HitOnAChildColliderNamesTheBodysObject) {
  SceneObject& car = t.Create("Car");
  car.GetTransform().SetPosition({0, 5, 0});
  SceneObject& shell = t.Create("Shell", &car);
  shell.AddComponent<BoxCollider>();
  auto& rb = car.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  auto hit = physics::Raycast(t.world, {0, 10, 0}, Vec3::Down());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Owner(), &shell);
  EXPECT_EQ(hit->rigidbody.Get(), &rb);
  EXPECT_EQ(hit->Object(), &car);
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-4f);
}

// Top spans y = 5.5 to 6.5 and Bottom 4.5 to 5.5 under one body. The hits, the mask and the bounds
// all have to work on the single child and not on the joined shape.
TEST_F(Queries, CompoundBodyIsHitPerChildAndPerChildLayer) {
  SceneObject& body = t.Create("Body");
  body.GetTransform().SetPosition({0, 5, 0});
  SceneObject& top = t.Create("Top", &body);
  top.GetTransform().SetLocalPosition({0, 1, 0});
  top.AddComponent<BoxCollider>();
  top.SetLayer(9);
  SceneObject& bottom = t.Create("Bottom", &body);
  bottom.AddComponent<BoxCollider>();
  body.AddComponent<Rigidbody>().SetKinematic(true);
  auto hit = physics::Raycast(t.world, {0, 10, 0}, Vec3::Down());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Owner(), &top);
  EXPECT_NEAR(hit->point.y, 6.5f, 1e-4f);
  // The ray has to pass through Top and go on to its sibling. Dropping the whole body because one
  // child is masked would lose this hit.
  hit = physics::Raycast(t.world, {0, 10, 0}, Vec3::Down(), kInfinity, ~layers::Bit(9));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Owner(), &bottom) << "the top child's layer is masked out";
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-4f);
  EXPECT_EQ(hit->Object(), &body);
  // One body gives two hits here, one per child collider, the nearer first.
  auto all = physics::RaycastAll(t.world, {0, 10, 0}, Vec3::Down());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[1].collider->Owner(), &bottom);
  // Bounds of one child, not of the whole body.
  Bounds b = top.GetComponent<BoxCollider>()->GetBounds();
  // Bounds of the joined body would be centred at 5.5 and be 2 high.
  EXPECT_NEAR(b.center.y, 6.0f, 1e-3f);
  EXPECT_NEAR(b.Size().y, 1.0f, 0.01f);
}

// Unmoved colliders are passed over when the physics catches up with the transforms; a
// change anywhere up the chain (not only on the collider's own object) must still be seen.
TEST_F(Queries, ColliderFollowsItsAncestorsMovesAndScales) {
  SceneObject& holder = t.Create("Holder");
  SceneObject& mid = t.Create("Mid", &holder);
  SceneObject& wall = t.Create("Wall", &mid);
  wall.GetTransform().SetLocalPosition({5, 0, 0});
  wall.AddComponent<BoxCollider>();
  // Returns where the ray along +X meets the wall, or -1 on a miss, a value none of the checks
  // expects.
  auto hitX = [&] {
    auto hit = physics::Raycast(t.world, {0, 0, 0}, {1, 0, 0});
    return hit ? hit->point.x : -1.0f;
  };
  EXPECT_NEAR(hitX(), 4.5f, 1e-4f);
  // Lets a step go by with nothing changed, so the move that follows has to be noticed against a
  // state the physics has already caught up with.
  t.Step(1, kStep);
  EXPECT_NEAR(hitX(), 4.5f, 1e-4f) << "nothing moved";
  holder.GetTransform().SetPosition({-2, 0, 0});
  EXPECT_NEAR(hitX(), 2.5f, 1e-4f) << "the grandparent moved";
  t.Step(1, kStep);
  mid.GetTransform().SetLocalScale({2, 2, 2});
  // The parent's scale also stretches the wall's local offset: -2 + 2 * 5 is the centre at 8, less
  // a half width of 1.
  EXPECT_NEAR(hitX(), 7.0f, 1e-4f) << "the parent scaled: the wall is 2 m wide, 10 m out from -2";
  // Passing false keeps the local pose, so the holder's -2 drops out while the scale of 2 stays:
  // 10 - 1 = 9.
  mid.GetTransform().SetParent(nullptr, false);
  EXPECT_NEAR(hitX(), 9.0f, 1e-4f) << "re-parented without keeping the world pose";
}

// Bounds read between steps, many times a frame, follow each change since the last read: of
// another object, of a body the step moved, of a collider rebuilt by a resize, and nothing
// read twice in a row differs.
TEST_F(Queries, BoundsReadBetweenStepsFollowEveryChange) {
  // These references are kept through the whole test, across the resize and rescale below, so the
  // component has to outlive any rebuilding of its shape.
  BoxCollider& first = *boxes[0]->GetComponent<BoxCollider>();
  BoxCollider& last = *boxes[2]->GetComponent<BoxCollider>();
  EXPECT_NEAR(first.GetBounds().center.z, 2.0f, 1e-4f);
  EXPECT_NEAR(first.GetBounds().center.z, 2.0f, 1e-4f) << "read again, nothing moved";
  boxes[2]->GetTransform().SetPosition({0, 3, 6});
  // Reads the box that did not move first. That read must not use up the pending change of the
  // other one, which is checked next.
  EXPECT_NEAR(first.GetBounds().center.z, 2.0f, 1e-4f);
  EXPECT_NEAR(last.GetBounds().center.y, 3.0f, 1e-4f) << "another object moved after a read";
  last.SetSize({4, 4, 4});
  EXPECT_NEAR(last.GetBounds().Size().x, 4.0f, 0.02f) << "resized";
  // Scale and size multiply: 4 * 0.5 = 2.
  boxes[2]->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(last.GetBounds().Size().x, 2.0f, 0.02f) << "rescaled: rebuilt during the pose pass";
  EXPECT_NEAR(last.GetBounds().center.y, 3.0f, 1e-4f);
  boxes[2]->GetTransform().SetPosition({0, 1, 6});
  EXPECT_NEAR(last.GetBounds().center.y, 1.0f, 1e-4f) << "moved right after the rebuild";

  Rigidbody& falling = MakeBox(t, "Falling", {5, 10, 0});
  BoxCollider& fallingBox = *falling.Owner().GetComponent<BoxCollider>();
  EXPECT_NEAR(fallingBox.GetBounds().center.y, 10.0f, 1e-4f);
  // Ten steps are 0.2 s of falling, about 0.2 m, enough to tell bounds that followed from bounds
  // left at 10.
  t.Step(10, kStep);
  const float y = falling.GetTransform().Position().y;
  EXPECT_LT(y, 9.9f);
  EXPECT_NEAR(fallingBox.GetBounds().center.y, y, 1e-4f) << "moved by the step";
  falling.GetTransform().SetPosition({5, 20, 0});
  EXPECT_NEAR(fallingBox.GetBounds().center.y, 20.0f, 1e-4f) << "put back by hand between steps";
}

TEST_F(Queries, HitRefsReadNullOnceTheColliderIsDestroyed) {
  auto hit = physics::Raycast(t.world, {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  t.world.Destroy(boxes[0]);
  // The hit is kept across the destruction and read after a step. Its references must then be
  // empty rather than dangle, and Object() gives null.
  t.Step(1, kStep);
  EXPECT_FALSE(hit->collider);
  EXPECT_EQ(hit->Object(), nullptr);
  EXPECT_EQ(physics::Raycast(t.world, {0, 0, 0}, {0, 0, 1})->Object(), boxes[1]);
}

// Two boxes fall onto the same floor. The solid one on layer 0 shows that the floor still holds
// others, so the ghost's fall is due to the ignored pair 9 and 10.
TEST(LayerMatrix, IgnoredLayerPairFallsThrough) {
  TestWorld t;
  SceneObject& floor = MakeFloor(t);
  floor.SetLayer(9);
  Rigidbody& ghost = MakeBox(t, "Ghost", {0, 1, 0});
  ghost.Owner().SetLayer(10);
  Rigidbody& solid = MakeBox(t, "Solid", {3, 1, 0});
  PhysicsWorld& pw = PhysicsWorld::Of(t.world);
  EXPECT_FALSE(pw.GetIgnoreLayerCollision(9, 10));
  pw.IgnoreLayerCollision(9, 10);
  // Asked in the reverse order from how it was set: the pair has no direction.
  EXPECT_TRUE(pw.GetIgnoreLayerCollision(10, 9));
  // Two seconds of free fall is nearly 20 m, so the ghost ends far below the floor while the solid
  // box rests at its half height.
  t.Step(100, kStep);
  EXPECT_LT(ghost.GetTransform().Position().y, -3.0f);
  EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
  // Queries still see both: the matrix is about contacts.
  EXPECT_TRUE(physics::Raycast(t.world, {0, 10, 0}, Vec3::Down()).has_value());
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A body tested at a place it does not stand: what it would reach into there, leaving it where
// it is. Touching faces, its own other colliders, triggers and masked layers do not count.
TEST_F(Queries, OverlapColliderAtAnOffset) {
  Collider& c = *boxes[0]->GetComponent<BoxCollider>();
  // Joins the owners' names in the order reported, each followed by a space, so an empty string
  // means that nothing was found.
  auto names = [&](Vec3 offset, LayerMask mask = layers::kDefaultRaycastLayers) {
    std::string out;
    for (const Ref<Collider>& r : physics::OverlapCollider(t.world, c, offset, mask)) out += r->Owner().Name() + " ";
    return out;
  };
  EXPECT_EQ(names({0, 0, 0}), "") << "where it stands it reaches into nothing";
  EXPECT_EQ(names({0, 0, 1.0f}), "") << "face on face: touching only";
  // Box0 would stand at z = 3.5 and fill 3 to 4, reaching half a metre into Box1. The offset of 1
  // above ends at 3.5, exactly on Box1's face.
  EXPECT_EQ(names({0, 0, 1.5f}), "Box1 ");
  EXPECT_EQ(names({0, 0, 4.0f}), "Box2 ");
  EXPECT_EQ(names({0, 0, 1.5f}, ~layers::Bit(8)), "") << "the mask leaves layer 8 out";
  EXPECT_NEAR(boxes[0]->GetTransform().Position().z, 2.0f, 1e-6f) << "nothing moved";
  auto hit = physics::Raycast(t.world, {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 1.5f, 1e-4f) << "nor did its collision object stay moved";

  SceneObject& trigger = t.Create("Trigger");
  // Level with Box0 and 3 m beside it, so an offset of 3 lays Box0 right over the trigger, and -3
  // lays the trigger over Box0.
  trigger.GetTransform().SetPosition({3, 0, 2});
  trigger.AddComponent<BoxCollider>().SetTrigger(true);
  EXPECT_EQ(names({3, 0, 0}), "") << "triggers are never reported";
  EXPECT_TRUE(physics::OverlapCollider(t.world, *trigger.GetComponent<BoxCollider>(), {-3, 0, 0}).empty())
      << "nor do they overlap anything";

  // Two colliders of one rigid body are one body: the other half is not reported.
  SceneObject& body = t.Create("Body");
  body.GetTransform().SetPosition({0, 5, 0});
  body.AddComponent<Rigidbody>().SetKinematic(true);
  body.AddComponent<BoxCollider>();
  SceneObject& half = t.Create("Half", &body);
  // Half fills x = 0 to 1 and Body -0.5 to 0.5. Box0 moved to (0, 5, 0) therefore reaches into
  // both.
  half.GetTransform().SetLocalPosition({0.5f, 0, 0});
  half.AddComponent<BoxCollider>();
  EXPECT_EQ(names({0, 5, -2}), "Body Half ") << "Box0 moved into the body hits both of its colliders";
  // The offset takes Half from (0.5, 5, 0) to (0.5, 0, 2), where it covers half of Box0. The
  // offset applies to the collider's world place, not to its local one under the body.
  std::string fromBody;
  for (const Ref<Collider>& r : physics::OverlapCollider(t.world, *half.GetComponent<BoxCollider>(), {0, -5, 2}))
    fromBody += r->Owner().Name() + " ";
  EXPECT_EQ(fromBody, "Box0 ");
}

}  // namespace
}  // namespace eng::test
