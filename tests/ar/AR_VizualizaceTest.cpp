/*
 * Checks a highlight that takes the place of an object's own renderer: showing swaps the two
 * renderers, hiding holds the highlight, fades it and swaps back. Vytvor builds the object with an
 * inactive highlight child, and the tests then call show and hide and step the world. Fades move
 * only while the world is stepped, so a fixed frame length makes the colours computable. The
 * highlight material is shared on purpose, to reveal a change leaking from one object to another.
 */
#include "ar/AR_Vizualizace.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/Renderer.h"

namespace tabletop {
namespace {

struct Zvyrazneny {
  eng::SceneObject* objekt;
  eng::MeshRenderer* puvodni;
  eng::MeshRenderer* vizualizace;
  AR_Vizualizace* komponenta;
};

class AR_VizualizaceTest : public ::testing::Test {
 protected:
  // zobrazeni is the hold in seconds before the fade, and rychlost is the share of the colour lost
  // per second.
  Zvyrazneny Vytvor(std::shared_ptr<eng::Material> sdileny, float zobrazeni = 0, float rychlost = 2) {
    eng::SceneObject& o = w.Create("Objekt");
    auto& puvodni = o.AddComponent<eng::MeshRenderer>();
    eng::SceneObject& h = w.Create("Zvyrazneni", &o);
    auto& viz = h.AddComponent<eng::MeshRenderer>();
    viz.SetSharedMaterial(sdileny);
    h.SetActive(false);
    auto& v = o.AddComponent<AR_Vizualizace>();
    v.nastaveni.zobrazeni = zobrazeni;
    v.nastaveni.rychlostZmizeni = rychlost;
    v.komponenty.puvodni = &puvodni;
    v.komponenty.vizualizace = &viz;
    return {&o, &puvodni, &viz, &v};
  }
  eng::test::TestWorld w;
  std::shared_ptr<eng::Material> material =
      std::make_shared<eng::Material>("Zvyrazneni", eng::Color(0.2f, 0.4f, 1, 0.5f));
};

TEST_F(AR_VizualizaceTest, ShowSwapsRenderersWithoutShadows) {
  Zvyrazneny z = Vytvor(material);
  z.komponenta->ProvedZobraz();
  EXPECT_FALSE(z.puvodni->Enabled());
  EXPECT_TRUE(z.vizualizace->Owner().ActiveSelf());
  EXPECT_TRUE(z.vizualizace->Enabled());
  EXPECT_FALSE(z.vizualizace->receiveShadows);
  EXPECT_EQ(z.vizualizace->shadowCastingMode, eng::ShadowCastingMode::Off);
  // White replaces the blue, half transparent colour that the material was created with.
  EXPECT_EQ(z.vizualizace->GetMaterial().color, eng::Color(1, 1, 1, 1));
  EXPECT_EQ(z.vizualizace->GetMaterial().emissionColor, eng::Color(1, 1, 1, 1));
}

TEST_F(AR_VizualizaceTest, HighlightColourIsPerObjectNotShared) {
  Zvyrazneny a = Vytvor(material);
  Zvyrazneny b = Vytvor(material);
  a.komponenta->ProvedZobraz();
  EXPECT_EQ(material->color, eng::Color(0.2f, 0.4f, 1, 0.5f)) << "the shared material stays as the scene set it";
  // The second object still points to the shared material itself, so highlighting the first gave
  // only that one its own copy.
  EXPECT_EQ(b.vizualizace->SharedMaterial(), material);
  a.komponenta->ProvedSchovej();
  w.Step(3);
  EXPECT_LT(a.vizualizace->GetMaterial().color.a, 1.0f);
  EXPECT_EQ(material->color.a, 0.5f);
}

TEST_F(AR_VizualizaceTest, HideFadesFromNextFrameAndSwapsBackAtOnePercent) {
  Zvyrazneny z = Vytvor(material, 0, 2);
  z.komponenta->ProvedZobraz();
  z.komponenta->ProvedSchovej();
  // Hiding changes nothing within the call; the colour first drops on the next step.
  EXPECT_EQ(z.vizualizace->GetMaterial().color.a, 1.0f);
  const float dt = 1.0f / 60.0f;
  // The zero-second hold ends on the next frame, which already fades: each frame keeps
  // (1 - 2 dt) of the colour, so alpha = (1 - 2 dt)^n after n frames.
  w.Step(1, dt);
  // With dt = 1/60 one frame keeps 1 - 2/60, about 0.967, of the colour.
  EXPECT_NEAR(z.vizualizace->GetMaterial().color.a, 1 - 2 * dt, 1e-5f);
  EXPECT_NEAR(z.vizualizace->GetMaterial().emissionColor.r, 1 - 2 * dt, 1e-5f);
  int frames = 1;
  float alpha = 1 - 2 * dt;
  // Repeats the fade's arithmetic to find the frame on which alpha reaches 0.01 or less. At this
  // rate that is frame 136.
  while (alpha > 0.01f) {
    alpha *= 1 - 2 * dt;
    ++frames;
  }
  // One frame has already run, so this stops at frame 135, the last one with alpha still above
  // 0.01 and the highlight visible. The single step after it makes the swap.
  w.Step(frames - 2, dt);
  EXPECT_TRUE(z.vizualizace->Owner().ActiveSelf());
  EXPECT_FALSE(z.puvodni->Enabled());
  w.Step(1, dt);
  EXPECT_FALSE(z.vizualizace->Owner().ActiveSelf());
  EXPECT_FALSE(z.vizualizace->Enabled());
  EXPECT_TRUE(z.puvodni->Enabled());
  EXPECT_FALSE(z.komponenta->Mizi());
}

TEST_F(AR_VizualizaceTest, HoldRunsOnGameTimeAndShowCancelsTheFade) {
  Zvyrazneny z = Vytvor(material, 1.0f, 2);
  z.komponenta->ProvedZobraz();
  z.komponenta->ProvedSchovej();
  w.SetTimeScale(0);
  w.StepSeconds(3);
  EXPECT_EQ(z.vizualizace->GetMaterial().color.a, 1.0f) << "frozen game time holds the highlight";
  w.SetTimeScale(1);
  // Goes 0.2 seconds past the hold of one second, so the fade is under way but not finished.
  w.StepSeconds(1.2f);
  EXPECT_LT(z.vizualizace->GetMaterial().color.a, 1.0f);
  z.komponenta->ProvedZobraz();
  EXPECT_FALSE(z.komponenta->Mizi());
  // Longer than a hold and a complete fade together, so a fade left running would have hidden the
  // object by now.
  w.StepSeconds(5);
  EXPECT_EQ(z.vizualizace->GetMaterial().color.a, 1.0f);
  EXPECT_TRUE(z.vizualizace->Owner().ActiveSelf());
}

TEST_F(AR_VizualizaceTest, ShowOnEnableWhenAsked) {
  Zvyrazneny z = Vytvor(material);
  z.komponenta->zobrazOnEnable = true;
  // The component was already enabled before the flag was set, so it has to be switched off and on
  // again for the flag to take effect.
  z.komponenta->SetEnabled(false);
  EXPECT_FALSE(z.vizualizace->Owner().ActiveSelf());
  z.komponenta->SetEnabled(true);
  EXPECT_TRUE(z.vizualizace->Owner().ActiveSelf());
  EXPECT_FALSE(z.puvodni->Enabled());
}

}  // namespace
}  // namespace tabletop
