/*
 * These tests pin down when a renderer uses a material shared with others and when it has a copy
 * of its own. Every renderer from the fixture starts on the one shared Material; GetMaterial turns
 * that into a private instance, while SharedMaterial reports whatever the renderer uses at the
 * moment. The last test stands apart and checks world bounds under a moved, scaled and turned
 * object.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/Renderer.h"

namespace eng {
namespace {

struct MaterialFixture : ::testing::Test {
  test::TestWorld tw;
  std::shared_ptr<Material> shared = std::make_shared<Material>("Paint", Color::Red());
  MeshRenderer& MakeRenderer(const char* name) {
    SceneObject& o = tw.Create(name);
    o.AddComponent<MeshFilter>(Mesh::Builtin(PrimitiveType::Cube));
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(shared);
    return r;
  }
};

TEST_F(MaterialFixture, InstanceIsCopiedOnFirstWriteAndLeavesSharedUsersAlone) {
  MeshRenderer& a = MakeRenderer("A");
  MeshRenderer& b = MakeRenderer("B");
  EXPECT_FALSE(a.HasInstanceMaterial());

  a.GetMaterial().color = Color::Blue();
  EXPECT_TRUE(a.HasInstanceMaterial());
  EXPECT_EQ(a.SharedMaterial()->name, "Paint (Instance)");
  EXPECT_EQ(shared->color, Color::Red());
  EXPECT_EQ(b.SharedMaterial(), shared);

  // The same instance on later calls, not a fresh copy each time.
  Material* first = &a.GetMaterial();
  EXPECT_EQ(&a.GetMaterial(), first);
  EXPECT_EQ(a.GetMaterial().color, Color::Blue());

  // Writing the shared material reaches renderers still using it, not the instance.
  shared->emissionColor = Color::White();
  EXPECT_EQ(b.SharedMaterial()->emissionColor, Color::White());
  EXPECT_EQ(a.SharedMaterial()->emissionColor, Color::Black());
}

TEST_F(MaterialFixture, CopiedRendererSharesUntilItWritesItself) {
  MeshRenderer& a = MakeRenderer("A");
  a.GetMaterial().color = Color::Green();
  // The copy uses A's instance without owning it, so its first GetMaterial must clone once more,
  // or the yellow would show on A too.
  SceneObject& copy = tw.world.Instantiate(a.Owner());
  auto* c = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->HasInstanceMaterial());
  EXPECT_EQ(c->SharedMaterial(), a.SharedMaterial());
  c->GetMaterial().color = Color::Yellow();
  EXPECT_EQ(a.GetMaterial().color, Color::Green());
  EXPECT_NE(c->SharedMaterial(), a.SharedMaterial());
}

TEST_F(MaterialFixture, SettingSharedMaterialDropsTheInstance) {
  MeshRenderer& a = MakeRenderer("A");
  // GetMaterial hands out a writable reference, so the call alone makes the instance that is
  // dropped below.
  a.GetMaterial();
  auto other = std::make_shared<Material>("Other");
  a.SetSharedMaterial(other);
  EXPECT_FALSE(a.HasInstanceMaterial());
  a.GetMaterial().color = Color::Black();
  // White is the colour a material made from just a name has; the black went into a new instance.
  EXPECT_EQ(other->color, Color::White());
}

TEST_F(MaterialFixture, WorldBoundsFollowTheTransform) {
  MeshRenderer& a = MakeRenderer("A");
  a.GetTransform().SetPosition({1, 2, 3});
  a.GetTransform().SetLocalScale({2, 4, 2});
  // A quarter turn about Y swaps the x and z sides, both 2 long, so the bounds stay 2 x 4 x 2.
  a.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  Bounds b = a.WorldBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4);
  EXPECT_NEAR(b.center.y, 2, 1e-4);
  EXPECT_NEAR(b.Size().x, 2, 1e-4);
  EXPECT_NEAR(b.Size().y, 4, 1e-4);
  EXPECT_NEAR(b.Size().z, 2, 1e-4);
}

}  // namespace
}  // namespace eng
