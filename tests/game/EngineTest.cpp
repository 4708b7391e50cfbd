#include "game/Engine.h"

#include <gtest/gtest.h>

#include "SpineScena.h"
#include "game/AutoManager.h"
#include "game/AutoSablona.h"
#include "game/Ovladani.h"
#include "gui/GUISliderNastaveni.h"
#include "gui/PanelManager.h"
#include "outreach/EveryplayManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "touch/ObjektTouchCollider.h"

namespace tabletop::test {
namespace {

// The car-sandbox scene on the simulated AR platform: the floor and car templates with their
// placers, Ovladani, the prompt and the driving UI, and Engine wired to them.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.pointCloud->trackovani.autoSchovani.aktivni = false;
    eng::World& w = s.tw.world;

    eng::SceneObject& podlaha = s.tw.Create("Podlaha");
    podlaha.SetTag("Podlaha");
    podlaha.AddComponent<eng::BoxCollider>().SetSize({1, 0.01f, 1});
    podlaha.AddComponent<eng::MeshRenderer>();
    podlaha.SetActive(false);
    eng::SceneObject& auto_ = VytvorAuto(w);

    hlavni = &s.Placer("Placer podlahy", podlaha, "Podlaha");
    auta = &s.Placer("Placer aut", auto_, "Auto");
    auta->objekt[0].pozice.offset = 0.01f;
    auta->objekt[0].rotace.automaticky = true;
    auta->slucovatPozadavky = true;

    s.tw.Create("Ovladani").AddComponent<Ovladani>();
    dialog = &s.tw.Create("TapToPlace");
    ridiciUI = &s.tw.Create("Ovladani UI");
    eng::SceneObject& slider = s.tw.Create("Citlivost");
    citlivost = &slider.AddComponent<GUISliderNastaveni>();
    citlivost->klic = "citlivost";
    citlivost->defaultniHodnota = 1;

    engine = &s.tw.Create("Engine").AddComponent<Engine>();
    engine->tapToPlace.dialog = dialog;
    engine->tapToPlace.schovej = {ridiciUI};
    engine->ARInstance.hlavni = hlavni;
    engine->ARInstance.auta = auta;
    engine->citlivost = citlivost;
  }

  size_t Pocet(const char* jmeno) {
    size_t n = 0;
    for (eng::SceneObject* o : s.tw.world.AllObjects())
      if (o->Name() == jmeno && o->ActiveInHierarchy()) ++n;
    return n;
  }
  // Sways over the table until tracking is found, then one more frame for Engine to see it.
  void NajdiTrackyAPodivejSeNaStul() {
    ASSERT_TRUE(s.NajdiStul());
    s.platform().StopPath();
    s.DivejSeDolu(kStul);
    s.tw.Step();
  }

  SpineScena s;
  AR_Instance* hlavni = nullptr;
  AR_Instance* auta = nullptr;
  eng::SceneObject* dialog = nullptr;
  eng::SceneObject* ridiciUI = nullptr;
  GUISliderNastaveni* citlivost = nullptr;
  Engine* engine = nullptr;
};

TEST_F(EngineTest, FirstTapPlacesFloorAndCarFrameByFrame) {
  // First frame: both placements requested, prompt and driving UI hidden, no tracking yet.
  s.tw.Step();
  EXPECT_EQ(Engine::instance.Get(), engine);
  EXPECT_EQ(hlavni->CekajiciPozadavky(), 1);
  EXPECT_EQ(auta->CekajiciPozadavky(), 1);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_FALSE(ridiciUI->ActiveSelf());

  // Sway over the table: the prompt appears only on the frame after tracking is found.
  s.platform().FollowPath(eng::ArDevicePath::Sweep(kOkoStul, kStul, 0.08f, 2.0f, 60));
  int snimky = 0;
  while (!s.nastaveni->Trackuji() && snimky++ < 600) {
    s.tw.Step();
    ASSERT_FALSE(dialog->ActiveSelf()) << "prompt before tracking, frame " << snimky;
  }
  ASSERT_TRUE(s.nastaveni->Trackuji());
  s.tw.Step();
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_FALSE(ridiciUI->ActiveSelf());
  EXPECT_FALSE(engine->MuzuTapToPlace());
  EXPECT_EQ(s.tw.log.Count("Tap to place ON"), 1);
  EXPECT_EQ(Pocet("Podlaha(Clone)"), 0u);
  EXPECT_EQ(Pocet("Auto(Clone)"), 0u);

  // The tap on the table: floor and car are placed in that frame, the prompt is still up.
  s.platform().StopPath();
  s.DivejSeDolu(kStul);
  s.tw.Step();
  s.input().Source().TouchDown(0, s.StredStolu());
  s.tw.Step();
  EXPECT_EQ(Pocet("Podlaha(Clone)"), 1u);
  ASSERT_EQ(Pocet("Auto(Clone)"), 1u);
  ASSERT_NE(AutoManager::instance.Get(), nullptr);
  eng::Transform& car = AutoManager::instance->GetTransform();
  EXPECT_NEAR(car.Position().y, 0.45f + 0.01f, 0.003f);
  EXPECT_NE(car.Owner().GetComponent<eng::ArAnchor>(), nullptr);
  EXPECT_TRUE(dialog->ActiveSelf());

  // Next frame: Engine sees the car.
  s.input().Source().TouchUp(0, s.StredStolu());
  s.tw.Step();
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_TRUE(ridiciUI->ActiveSelf());
  EXPECT_TRUE(engine->MuzuTapToPlace());
  EXPECT_EQ(s.tw.log.Count("Tap to place OFF"), 1);
  EXPECT_EQ(hlavni->CekajiciPozadavky(), 0);
  EXPECT_EQ(auta->CekajiciPozadavky(), 0);
  EXPECT_EQ(auta->PosledniInstance(), &car);
}

TEST_F(EngineTest, DestroyedCarBringsThePromptBackAndANewCarHidesItAgain) {
  NajdiTrackyAPodivejSeNaStul();
  s.Tukni(s.StredStolu());
  ASSERT_TRUE(engine->MuzuTapToPlace());
  ASSERT_TRUE(ridiciUI->ActiveSelf());

  Ovladani::instance->ZnicAuto();
  s.tw.Step();  // destroy carried out at the end of this frame
  EXPECT_FALSE(AutoManager::instance);
  s.tw.Step();
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_FALSE(ridiciUI->ActiveSelf());

  // Two requests (for example a wreck and a button) still make one car from one tap.
  Ovladani::instance->NoveAuto();
  Ovladani::instance->NoveAuto();
  s.tw.Step(2);
  s.Tukni(s.StredStolu());
  EXPECT_EQ(Pocet("Auto(Clone)"), 1u);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_TRUE(ridiciUI->ActiveSelf());
  EXPECT_EQ(s.tw.log.Count("Tap to place OFF"), 2);
}

TEST_F(EngineTest, NothingChangesWhileTrackingIsOff) {
  s.tw.Step();
  s.nastaveni->StopAllRoutines();  // no poll: the flag stays as the test sets it
  s.nastaveni->Trackuji(false);
  s.tw.Step(5);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_TRUE(engine->MuzuTapToPlace());
  s.nastaveni->Trackuji(true);
  s.tw.Step();
  EXPECT_TRUE(dialog->ActiveSelf());
  // A car appearing while tracking is off leaves the prompt alone.
  s.nastaveni->Trackuji(false);
  eng::SceneObject& kopie = s.tw.world.Instantiate(auta->objekt[0].objekt[0]->Owner(), kStul, eng::Quat::Identity());
  kopie.SetActive(true);
  s.tw.Step(3);
  EXPECT_TRUE(dialog->ActiveSelf());
  s.nastaveni->Trackuji(true);
  s.tw.Step();
  EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(EngineTest, SensitivityRescalesFromTheCapturedTemplateSpeed) {
  NajdiTrackyAPodivejSeNaStul();
  eng::Prefs(s.tw.world).SetFloat("citlivost", 2);
  s.Tukni(s.StredStolu());
  AutoManager* car = AutoManager::instance.Get();
  ASSERT_NE(car, nullptr);
  const float sablona = auta->objekt[0].objekt[0]->Owner().GetComponent<AutoManager>()->horizontalni.rychlost;
  EXPECT_FLOAT_EQ(engine->PuvodniRychlost(), sablona);
  EXPECT_FLOAT_EQ(car->horizontalni.rychlost, sablona * 2);
  // Moving the slider again rescales from the captured value, never from the current one.
  eng::Prefs(s.tw.world).SetFloat("citlivost", 0.5f);
  engine->NastavCitlivost();
  engine->NastavCitlivost();
  EXPECT_FLOAT_EQ(car->horizontalni.rychlost, sablona * 0.5f);
}

TEST_F(EngineTest, RewardHidesPremiumObjectsAndWidensTheListOnLaterStarts) {
  eng::SceneObject& premium = s.tw.Create("Premium");
  engine->premiumSchovej = {&premium};
  s.tw.Step();
  EXPECT_TRUE(premium.ActiveSelf());
  engine->ReklamaOdmena();
  EXPECT_FALSE(premium.ActiveSelf());
  EXPECT_TRUE(Engine::reklamaZobrazena);

  // A later start of the scene in the same run.
  eng::SceneObject& premium2 = s.tw.Create("Premium2");
  eng::SceneObject& list = s.tw.Create("ScrollView");
  eng::RectTransform& rt = eng::EnsureRectTransform(list);
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  Engine& druhy = s.tw.Create("Engine2").AddComponent<Engine>();
  druhy.premiumSchovej = {&premium2};
  druhy.UI.scrollView = &rt;
  s.tw.Step();
  EXPECT_FALSE(premium2.ActiveSelf());
  EXPECT_EQ(rt.OffsetMin(), eng::Vec2(0, 0));
  EXPECT_EQ(rt.OffsetMax(), eng::Vec2(0, 0));
}

TEST(EngineHlavniPanel, SecondStartInTheRunOpensTheMainPanelAtOnce) {
  struct Pripad {
    bool uvodniZobrazen;
    bool otevreno;
  };
  for (const Pripad c : {Pripad{false, false}, Pripad{true, true}}) {
    SCOPED_TRACE(c.uvodniZobrazen);
    eng::test::TestWorld w;
    Engine::uvodniZobrazen = c.uvodniZobrazen;
    eng::SceneObject& pm = w.Create("PanelManager");
    PanelManager& panely = pm.AddComponent<PanelManager>();
    eng::SceneObject& uvod = w.Create("Uvod", &pm);
    eng::SceneObject& hlavniPanel = w.Create("Hlavni Panel", &pm);
    panely.prvniPanel = &uvod;
    for (eng::SceneObject* o : {&uvod, &hlavniPanel}) {
      PanelManager::Panely p;
      p.panel = o;
      panely.panely.push_back(p);
    }
    w.Create("Engine").AddComponent<Engine>();
    w.StepSeconds(2);
    EXPECT_TRUE(Engine::uvodniZobrazen);
    ASSERT_TRUE(panely.PrvniPanelZobrazen().has_value());
    ASSERT_NE(panely.SoucasnyPanel(), nullptr);
    EXPECT_EQ(panely.SoucasnyPanel()->panel.Get(), c.otevreno ? &hlavniPanel : &uvod);
  }
}

TEST_F(EngineTest, ZnicKulickyWithoutChasersDoesNothingAndMetadataCountsTouchObjects) {
  s.tw.Step();
  size_t pred = s.tw.world.AllObjects().size();
  engine->ZnicKulicky();
  s.tw.Step();
  EXPECT_EQ(s.tw.world.AllObjects().size(), pred);
  EXPECT_EQ(engine->EPMetadata(), 0);
  // The count is the recording manager's metadata.
  EveryplayManager& ep = s.tw.Create("SYSTEM").AddComponent<EveryplayManager>();
  s.tw.Create("Krabice").AddComponent<ObjektTouchCollider>();
  s.tw.Create("Rampa").AddComponent<ObjektTouchCollider>();
  EXPECT_EQ(engine->EPMetadata(), 2);
  EXPECT_EQ(ep.MetadataHodnota(), "2");
}

}  // namespace
}  // namespace tabletop::test
