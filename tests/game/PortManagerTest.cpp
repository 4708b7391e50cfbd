// The variant switch and its persistent asset store; the velocity test component.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/PortManager.h"
#include "game/PortZasobnik.h"
#include "game/tst.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {
namespace {

// The name is the key for lookups in the store. The checks compare the shared pointers themselves,
// so another texture with an equal name would not pass.
std::shared_ptr<eng::Texture> Textura(const char* jmeno) {
  auto t = std::make_shared<eng::Texture>(2, 2);
  t->name = jmeno;
  return t;
}

TEST(PortZasobnik, LooksUpByExactNameAndLogsAMiss) {
  eng::test::TestWorld t;
  eng::SceneObject& o = t.Create("Zasobnik");
  PortZasobnik& z = o.AddComponent<PortZasobnik>();
  EXPECT_EQ(PortZasobnik::instance.Get(), &z);
  eng::SceneObject& logo = t.Create("Logo");
  // The lists are filled after the component has been added, so a lookup has to read them when it
  // is called and cannot depend on an index built at start.
  z.transform = {&logo.GetTransform()};
  z.texture = {Textura("modra"), Textura("cervena")};

  EXPECT_EQ(z.VratTransform("Logo"), &logo.GetTransform());
  EXPECT_EQ(z.VratTexture("cervena"), z.texture[1]);
  EXPECT_EQ(t.log.Count("Transform nebyl nalezen"), 0);
  EXPECT_EQ(z.VratTexture("Cervena"), nullptr) << "exact comparison";
  EXPECT_EQ(z.VratTransform("logo"), nullptr);
  // Both misses are counted under one text: a texture that is not found logs the same "Transform"
  // message as a transform, which makes two.
  EXPECT_EQ(t.log.Count("<color=red>Transform nebyl nalezen</color>"), 2);
}

TEST(PortManager, AppliesTheVariantOnlyWhileActiveAndTexturesOnlyWithTheStore) {
  eng::test::TestWorld t;
  eng::SceneObject& ukaz = t.Create("Ukaz");
  ukaz.SetActive(false);
  eng::SceneObject& skryj = t.Create("Skryj");
  eng::SceneObject& navic = t.Create("Navic");
  navic.SetActive(false);
  eng::SceneObject& krabice = eng::CreatePrimitive(t.world, eng::PrimitiveType::Cube);
  eng::SceneObject& obrazek = t.Create("Obrazek");
  eng::RawImage& raw = obrazek.AddComponent<eng::RawImage>();
  obrazek.SetActive(false);

  PortManager& p = t.Create("Port").AddComponent<PortManager>();
  // The null entry stands for an empty slot in the list. Proved has to step over it and still
  // handle the others.
  p.zobraz = {&ukaz, nullptr};
  p.schovej = {&skryj};
  p.objekt = {&navic};
  p.meshRenderer = {krabice.GetComponent<eng::MeshRenderer>()};
  p.rawImage = {&raw};
  p.textureIndex = 1;

  p.aktivni = false;
  p.Proved();
  EXPECT_FALSE(ukaz.ActiveSelf()) << "inactive switch does nothing";

  p.aktivni = true;
  p.Proved();
  EXPECT_TRUE(ukaz.ActiveSelf());
  EXPECT_FALSE(skryj.ActiveSelf());
  // Showing and hiding work without a store, but the extra objects and the textures belong to the
  // part that needs one. That is why navic stays off here and comes on only after the store below
  // exists.
  EXPECT_FALSE(navic.ActiveSelf()) << "no store: its part is skipped";

  PortZasobnik& z = t.Create("Zasobnik").AddComponent<PortZasobnik>();
  z.texture = {Textura("a"), Textura("b")};
  p.Proved();
  EXPECT_TRUE(navic.ActiveSelf());
  // Index 1 picks the second texture, "b", for the mesh's material and for the image alike. The
  // image's object was inactive and has to be switched on as well.
  EXPECT_EQ(krabice.GetComponent<eng::MeshRenderer>()->SharedMaterial()->mainTexture, z.texture[1]);
  EXPECT_TRUE(obrazek.ActiveSelf());
  EXPECT_EQ(raw.texture, z.texture[1]);

  p.textureIndex = 5;
  // Cleared first, so that a write would show. With two textures in the store, index 5 must
  // neither read past the end nor put anything here.
  raw.texture = nullptr;
  p.Proved();
  EXPECT_EQ(raw.texture, nullptr) << "an index outside the store leaves the textures";
}

TEST(tst, SetsTheBodysVelocityEveryFrame) {
  eng::test::TestWorld t;
  eng::SceneObject& o = t.Create("Koule");
  eng::Rigidbody& rb = o.AddComponent<eng::Rigidbody>();
  // Without gravity nothing else acts on the body, so the speeds can be compared closely:
  // levoPravo goes to x and dopreduDozadu to z, signs included.
  rb.SetUseGravity(false);
  tabletop::tst& c = o.AddComponent<tabletop::tst>();
  c.rb = &rb;
  c.levoPravo = 1;
  c.dopreduDozadu = -2;
  t.Step(3, 0.02f);
  EXPECT_NEAR(rb.Velocity().x, 1, 1e-4f);
  EXPECT_NEAR(rb.Velocity().z, -2, 1e-4f);
}

}  // namespace
}  // namespace tabletop::test
