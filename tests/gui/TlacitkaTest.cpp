/*
 * Drives three button components: a 3-D button hit through its collider, one that opens a web page
 * and one that forwards a call to a UI button. The collider tests share a fixture with a cube in
 * the middle of the camera's view and two counters for press and release callbacks; they send
 * mouse or touch input, step a frame and compare the counters. The other tests build small worlds
 * of their own and read the result from active states, stored prefs, opened addresses and the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "gui/GUIColliderTlacitko.h"
#include "gui/GUIOnClickTlacitko.h"
#include "gui/GUIOtevriWeb.h"
#include "input/PlatformyManager.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tabletop::test {
namespace {

class ColliderTlacitkoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen& screen = w.Service<eng::Screen>();
    stred = {screen.width / 2.0f, screen.height / 2.0f};
    eng::SceneObject& kam = tw.Create("Kamera");
    kam.SetTag("MainCamera");
    kam.AddComponent<eng::Camera>();
    eng::SceneObject& kostka = tw.Create("Kostka");
    // In front of the camera, so a pointer at the screen centre hits the collider while mimo, near
    // the corner, misses it.
    kostka.GetTransform().SetPosition({0, 0, 5});
    collider = &kostka.AddComponent<eng::BoxCollider>();
    renderer = &kostka.AddComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterial(puvodni);
    eng::World::Batch batch(w);
    t = &tw.Create("Tlacitko").AddComponent<GUIColliderTlacitko>();
    t->tlacitko = collider;
    t->dolu.metody.AddListener([this] { ++dolu; });
    t->nahoru.metody.AddListener([this] { ++nahoru; });
  }
  // Press and release go out in separate frames and at separate positions, so a test can press on
  // the button and let go somewhere else.
  void Klik(eng::Vec2 stisk, eng::Vec2 pusteni) {
    in.MouseMove(stisk);
    in.MouseButtonDown(eng::MouseButton::Left);
    tw.Step();
    in.MouseMove(pusteni);
    in.MouseButtonUp(eng::MouseButton::Left);
    tw.Step();
  }
  // A full-screen UI image that takes pointer hits.
  void PridejUI() {
    eng::SceneObject& c = tw.Create("Canvas");
    eng::EnsureRectTransform(c);
    c.AddComponent<eng::Canvas>();
    eng::SceneObject& obr = tw.Create("Pozadi", &c);
    eng::RectTransform& rt = eng::EnsureRectTransform(obr);
    // Anchors in opposite corners with a zero size delta stretch the image over the entire canvas,
    // so it lies over the cube wherever the pointer is.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    obr.AddComponent<eng::Image>();
    w.Service<eng::UiSystem>().SetScreenSize(
        {static_cast<float>(w.Service<eng::Screen>().width), static_cast<float>(w.Service<eng::Screen>().height)});
  }

  // Declaration order matters here: w is taken from tw, and in from w, while the fixture is being
  // constructed, so tw has to stay first.
  eng::test::TestWorld tw;
  eng::World& w = tw.world;
  eng::InputSource& in = w.Service<eng::Input>().Source();
  eng::Vec2 stred;
  eng::Vec2 mimo{5, 5};
  eng::BoxCollider* collider = nullptr;
  eng::MeshRenderer* renderer = nullptr;
  std::shared_ptr<eng::Material> puvodni = std::make_shared<eng::Material>("puvodni", eng::Color{0, 0, 1, 1});
  GUIColliderTlacitko* t = nullptr;
  int dolu = 0, nahoru = 0;
};

TEST_F(ColliderTlacitkoTest, MousePressAndReleaseOverTheColliderAndReleaseAnywhere) {
  tw.Step();
  Klik(stred, stred);
  EXPECT_EQ(dolu, 1);
  EXPECT_EQ(nahoru, 1);
  Klik(mimo, mimo);
  EXPECT_EQ(dolu, 1);
  EXPECT_EQ(nahoru, 1);
  // The press does hit the cube, which takes dolu to 2, while the release misses and leaves nahoru
  // at 1. The value of dolu is checked after the next click, which adds a release but no press.
  Klik(stred, mimo);  // released off the button
  EXPECT_EQ(nahoru, 1);
  t->nahoru.kdekoliv = true;
  Klik(mimo, mimo);  // a release anywhere counts, even after a press elsewhere
  EXPECT_EQ(dolu, 2);
  EXPECT_EQ(nahoru, 2);
}

TEST_F(ColliderTlacitkoTest, TouchesPressAndReleaseTheButton) {
  tw.Step();
  in.TouchDown(1, stred);
  tw.Step();
  EXPECT_EQ(dolu, 1);
  in.TouchUp(1, stred);
  tw.Step();
  EXPECT_EQ(nahoru, 1);
  // The same touch sequence away from the cube must leave both counters as they were.
  in.TouchDown(1, mimo);
  tw.Step();
  in.TouchUp(1, mimo);
  tw.Step();
  EXPECT_EQ(dolu, 1);
  EXPECT_EQ(nahoru, 1);
}

TEST_F(ColliderTlacitkoTest, UiBlocksPressesButNotTheReleaseOfAHeldButton) {
  tw.Step();
  in.TouchDown(1, stred);
  tw.Step();
  EXPECT_EQ(dolu, 1);
  // The image appears while the finger is still down. If it blocked the release too, a button that
  // had its press callback would not get the matching release.
  PridejUI();
  tw.Step();
  in.TouchUp(1, stred);
  tw.Step();
  EXPECT_EQ(nahoru, 1);
  Klik(stred, stred);
  EXPECT_EQ(dolu, 1);  // the press over the UI never reached the 3-D button
}

TEST_F(ColliderTlacitkoTest, HoverSwapsMaterialAndColourAndRestoresThem) {
  auto hover = std::make_shared<eng::Material>("hover");
  t->nad.aktivni = true;
  // The original material is not handed over, the last field being null, yet puvodni has to be
  // back once the pointer leaves. It must therefore come from the renderer.
  t->nad.zmena.material = {true, hover, renderer, nullptr};
  int najeti = 0, opusteni = 0;
  t->nad.najeti.AddListener([&] { ++najeti; });
  t->nad.opusteni.AddListener([&] { ++opusteni; });
  tw.Step();
  in.MouseMove(stred);
  tw.Step();
  EXPECT_EQ(renderer->SharedMaterial(), hover);
  EXPECT_TRUE(t->JeNadObjektem());
  // A second frame over the cube must not repeat the enter callback: it belongs to the change, not
  // to the state.
  tw.Step();
  EXPECT_EQ(najeti, 1);
  in.MouseMove(mimo);
  tw.Step();
  EXPECT_EQ(renderer->SharedMaterial(), puvodni);
  EXPECT_EQ(opusteni, 1);

  // The colour change works on the renderer's own material.
  t->nad.zmena.material.aktivni = false;
  t->nad.zmena.barva = {true, eng::Color{1, 0, 0, 1}, renderer, eng::Color{0, 0, 1, 1}};
  in.MouseMove(stred);
  tw.Step();
  EXPECT_EQ(renderer->GetMaterial().color, (eng::Color{1, 0, 0, 1}));
  // Puts the colour back while the pointer is still over the cube, with no need for it to leave
  // first.
  t->NastavPuvodniZmenu();
  EXPECT_EQ(renderer->GetMaterial().color, (eng::Color{0, 0, 1, 1}));
  EXPECT_EQ(puvodni->color, (eng::Color{0, 0, 1, 1}));
}

TEST_F(ColliderTlacitkoTest, DisablingRunsTheReleaseWhenAsked) {
  tw.Step();
  t->SetEnabled(false);
  EXPECT_EQ(nahoru, 0);
  t->SetEnabled(true);
  // The button was not pressed in this test, so disabling alone is enough to run the release
  // callback once the option is set.
  t->nahoru.onDisable = true;
  t->SetEnabled(false);
  EXPECT_EQ(nahoru, 1);
}

TEST(GUIOtevriWebTest, OpensThePageStoresTheMarkAndHidesWhenAsked) {
  eng::test::TestWorld tw;
  eng::SceneObject& rodic = tw.Create("Menu");
  GUIOtevriWeb* webPtr = nullptr;
  {
    eng::World::Batch batch(tw.world);
    webPtr = &tw.Create("Hodnoceni", &rodic).AddComponent<GUIOtevriWeb>();
    webPtr->schovejPoOtevreni = true;
  }
  GUIOtevriWeb& web = *webPtr;
  // The key joins the names of the object and its parent. After renaming or moving the object, the
  // mark would be looked up under another key and the stored one not found.
  EXPECT_EQ(web.GenerujKlic(), "GUIOtevriWeb_Hodnoceni_Menu");
  EXPECT_TRUE(web.Owner().ActiveSelf());

  web.Proved();  // no address: nothing
  EXPECT_TRUE(tw.world.App().OpenedUrls().empty());
  EXPECT_FALSE(eng::Prefs(tw.world).HasKey(web.GenerujKlic()));

  web.webAndroid = "https://example.org/store/drive";
  web.Proved();
  // ASSERT stops the test here when nothing was opened, because the next line reads element 0.
  ASSERT_EQ(tw.world.App().OpenedUrls().size(), 1u);
  EXPECT_EQ(tw.world.App().OpenedUrls()[0], "https://example.org/store/drive");
  EXPECT_EQ(eng::Prefs(tw.world).GetInt("GUIOtevriWeb_Hodnoceni_Menu"), 1);
  EXPECT_TRUE(tw.log.Contains("Oteviram https://example.org/store/drive"));
  EXPECT_FALSE(web.Owner().ActiveSelf());
}

TEST(GUIOtevriWebTest, HiddenAtOnceOnATelevision) {
  eng::test::TestWorld tw;
  eng::DeviceProfile p;
  p.uiModeType = eng::UiModeType::Television;
  // The profile is set before Init, and the web object is created last, because it hides itself
  // right on creation: neither Proved nor a frame step comes before the check.
  tw.world.Service<eng::Device>().SetProfile(p);
  tw.Create("SYSTEM").AddComponent<PlatformyManager>().Init();
  GUIOtevriWeb& web = tw.Create("Web").AddComponent<GUIOtevriWeb>();
  EXPECT_FALSE(web.Owner().ActiveSelf());
}

TEST(GUIOnClickTlacitkoTest, PressesTheButtonAndReportsTheUnsupportedKeyBinding) {
  eng::test::TestWorld tw;
  eng::SceneObject& o = tw.Create("Tlacitko");
  eng::EnsureRectTransform(o);
  eng::Button& b = o.AddComponent<eng::Button>();
  int kliknuti = 0;
  b.onClick.AddListener([&] { ++kliknuti; });
  GUIOnClickTlacitko* cPtr = nullptr;
  {
    eng::World::Batch batch(tw.world);
    cPtr = &o.AddComponent<GUIOnClickTlacitko>();
    cPtr->volaniKlavesou.aktivni = true;
  }
  GUIOnClickTlacitko& c = *cPtr;
  c.Proved(&b);
  // A null button is ignored, so the click count stays at 1 from the call before.
  c.Proved(nullptr);
  EXPECT_EQ(kliknuti, 1);
  const char* hlaska = "GUIOnClick vola klavesu, nefunkcni metodou";
  // With the game clock stopped, the message is still missing after 0.4 s and present exactly once
  // after 0.6 s, so its delay runs in real time.
  tw.SetTimeScale(0);
  tw.StepSeconds(0.4f);
  EXPECT_FALSE(tw.log.Contains(hlaska));
  tw.StepSeconds(0.2f);
  EXPECT_EQ(tw.log.Count(hlaska), 1);
}

}  // namespace
}  // namespace tabletop::test
