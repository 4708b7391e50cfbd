// The sandbox played from scenarios, as the headless runner plays them: what a player does
// at which frame, and what the game shows afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenarioRun.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_PointCloud.h"
#include "ar/AR_System.h"
#include "content/KameraOrbit.h"
#include "content/UiKit.h"
#include "game/AutoManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace tabletop::test {
namespace {

// The phone sways over the coffee table from frame 80 on (as in the demo), the object panel
// that opens once the table is found is closed, the phone holds still above the table and a
// tap on it places the floor and the car (frame 340).
constexpr const char* kPolozAuto =
    "80 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 2 60\n"
    "300 tap-ui UI/Objekty/Karta/Zavrit\n"
    "320 phone at 0 1.1 -0.3 look 0 0.45 0.33\n"
    "340 tap-room 0 0.45 0.3\n";

bool Trackuji() { return AR_Nastaveni::instance && AR_Nastaveni::instance->Trackuji(); }
bool Zobrazeno() { return AR_PointCloud::instance && AR_PointCloud::instance->Zobrazeno(); }
bool Detekce() {
  eng::ArPlaneManager* m = AR_Nastaveni::instance ? AR_Nastaveni::instance->ARPlaneManagerKomponenta() : nullptr;
  return m != nullptr && m->Enabled();
}
bool PodlahaStoji(eng::World& w) { return w.Find("Podlaha(Clone)") != nullptr; }

// Covering the phone after the planes have hidden is a tracking loss like any other: the game
// switches back to searching and shows the planes, and finds the table again once uncovered.
TEST(SandboxScenario, CoveringThePhoneAfterThePlanesHidIsNoticed) {
  ScenarioRun run(std::string(kPolozAuto) + "420 phone cover\n480 phone uncover\n");
  run.PlayTo(419);
  ASSERT_TRUE(PodlahaStoji(run.world));
  ASSERT_TRUE(Trackuji());
  ASSERT_FALSE(Zobrazeno()) << "the planes hide once the car stands";
  ASSERT_FALSE(Detekce());
  int hledam = run.tw.log.Count("AR: Hledam tracky ...");
  run.PlayTo(460);
  EXPECT_FALSE(Trackuji());
  EXPECT_EQ(run.tw.log.Count("AR: Hledam tracky ..."), hledam + 1);
  EXPECT_TRUE(Zobrazeno()) << "searching shows the planes again";
  run.PlayTo(540);
  EXPECT_TRUE(Trackuji());
  run.PlayTo(680);
  EXPECT_FALSE(Zobrazeno()) << "and hides them 2 s after the table is found again";
}

// Plane detection keeps running while the floor waits for its tap, so a wall tracked first
// does not end the search before the table is found.
TEST(SandboxScenario, AWallTrackedFirstStillLetsTheTableBePlaced) {
  ScenarioRun run(
      "1 phone sweep 0.8 1.4 1.5 0.8 1.3 2.5 0.15 2 60\n"
      "400 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 2 60\n"
      "700 tap-ui UI/Objekty/Karta/Zavrit\n"
      "720 phone at 0 1.1 -0.3 look 0 0.45 0.33\n"
      "740 tap-room 0 0.45 0.3\n");
  run.PlayTo(399);
  ASSERT_TRUE(Trackuji());
  eng::ArPlaneManager* planes = AR_Nastaveni::instance->ARPlaneManagerKomponenta();
  ASSERT_FALSE(planes->Trackables().empty());
  for (eng::ArPlane* p : planes->Trackables())
    ASSERT_EQ(p->Alignment(), eng::PlaneAlignment::Vertical) << "only the wall";
  EXPECT_TRUE(Detekce()) << "detection goes on while the floor waits for its tap";
  run.PlayTo(760);
  EXPECT_TRUE(PodlahaStoji(run.world));
  EXPECT_FALSE(Zobrazeno()) << "placed: the planes hide";
}

// Back in the sandbox from the menu the session still tracks, so the table is found at the
// first poll: the planes show until the floor and the car stand again, then hide.
TEST(SandboxScenario, PlanesShowAgainOnAReturnToTheSandboxAndHideOnceTheCarStands) {
  ScenarioRun run(std::string(kPolozAuto) +
                  "400 tap-ui UI/Hlavni Panel/Horni/Nastaveni\n"
                  "420 tap-ui UI/Nastaveni/Karta/Menu\n"
                  "430 tap-ui UI/Pauza/Otazka/Odejit\n"
                  "530 tap-ui Hrat\n"
                  "600 tap-ui UI/Objekty/Karta/Zavrit\n"
                  "620 tap-room 0 0.45 0.3\n");
  run.PlayTo(399);
  ASSERT_TRUE(PodlahaStoji(run.world));
  ASSERT_FALSE(Zobrazeno());
  run.PlayTo(590);
  ASSERT_EQ(run.world.Scenes().ActiveScene()->Name(), "Sandbox");
  ASSERT_FALSE(PodlahaStoji(run.world));
  EXPECT_TRUE(Trackuji());
  EXPECT_TRUE(Zobrazeno()) << "the planes show while the table waits for its tap";
  EXPECT_TRUE(Detekce());
  run.PlayTo(640);
  ASSERT_TRUE(PodlahaStoji(run.world));
  EXPECT_FALSE(Zobrazeno());
  EXPECT_FALSE(Detekce());
}

// The room is there before the first frame: a scenario's early phone pose is not undone when
// the sandbox first needs the room.
TEST(SandboxScenario, AnEarlyPhonePoseIsKept) {
  ScenarioRun run("10 phone at 0.8 1.4 1.5 look 0.8 1.3 2.5\n");
  run.PlayTo(60);
  eng::Vec3 p = eng::ArPlatform::Get(run.world).DevicePose().position;
  EXPECT_NEAR(eng::Vec3::Distance(p, {0.8f, 1.4f, 1.5f}), 0, 1e-4f);
}

// AR switched off in the settings: the sandbox sets up no AR, shows the room through an
// ordinary camera the player circles with a finger, and a tap on the table places the floor
// and the car, which then drives.
TEST(SandboxScenario, WithArOffTheTableIsPlayedThroughAnOrbitCamera) {
  ScenarioRun run(
      "20 tap-ui UI/Hlavni Panel/Horni/Nastaveni\n"
      "40 tap-ui UI/Nastaveni/AR Karta/AR\n"
      "90 tap-ui UI/Objekty/Karta/Zavrit\n"
      "110 tap-room 0 0.45 0.3\n"
      "130 tap-ui UI/Hlavni Panel/Napoveda/OK\n"
      "150 touch down 3 270 560\n"
      "152 touch move 3 300 560\n"
      "154 touch move 3 340 570\n"
      "156 touch move 3 380 580\n"
      "158 touch up 3 380 580\n"
      "180 drag-ui UI/Hlavni Panel/Ovladani UI/Slidery/Dopredu 0 60 1.0\n");
  run.PlayTo(60);
  ASSERT_FALSE(AR_System::_ar);
  EXPECT_EQ(run.world.FindObjectOfType<eng::ArRig>(), nullptr) << "no AR is set up";
  EXPECT_EQ(run.world.FindObjectOfType<eng::ArSession>(), nullptr);
  eng::Camera* kamera = eng::Camera::Main(run.world);
  ASSERT_NE(kamera, nullptr);
  ASSERT_NE(kamera->GetComponent<content::KameraOrbit>(), nullptr);
  EXPECT_TRUE(Trackuji()) << "nothing to track: placement goes on at once";

  run.PlayTo(112);
  eng::SceneObject* podlaha = run.world.Find("Podlaha(Clone)");
  ASSERT_NE(podlaha, nullptr) << "a tap on the table placed the floor";
  EXPECT_NEAR(podlaha->GetTransform().Position().y, 0.45f, 0.01f) << "on the table's top";
  ASSERT_TRUE(AutoManager::instance);

  const eng::Vec3 predOrbitou = kamera->GetTransform().Position();
  run.PlayTo(160);
  EXPECT_GT(eng::Vec3::Distance(kamera->GetTransform().Position(), predOrbitou), 0.2f) << "a drag circles the camera";
  EXPECT_NEAR(eng::Vec3::Distance(kamera->GetTransform().Position(), {0, 0.454f, 0.3f}), 1.4f, 0.01f);

  const eng::Vec3 start = AutoManager::instance->GetTransform().Position();
  run.PlayTo(260);
  ASSERT_TRUE(AutoManager::instance);
  EXPECT_GT(eng::Vec3::Distance(AutoManager::instance->GetTransform().Position(), start), 0.05f) << "the car drives";
  EXPECT_GT(AutoManager::instance->GetTransform().Position().y, 0.44f) << "on the table";
}

// --language sets the phone's system language: the game starts in it and its labels say so;
// a language the player picked in the settings (stored) still comes first.
bool UkazujeText(eng::World& w, const std::string& text) {
  for (eng::Text* t : w.FindObjectsOfType<eng::Text>())
    if (t->text == text) return true;
  return false;
}
TEST(SandboxScenario, TheCommandLinesLanguageIsThePhonesLanguage) {
  {
    ScenarioRun run("", "Sandbox", "phone", "Russian");
    run.PlayTo(10);
    EXPECT_EQ(GUILokalizaceManager::soucasnyJazyk.Get(), SystemLanguage::Russian);
    EXPECT_TRUE(UkazujeText(run.world, "Объекты")) << "the top bar's Objects button";
    EXPECT_FALSE(UkazujeText(run.world, "Objects"));
  }
  {
    ScenarioRun run("", "Sandbox", "phone", "Russian");
    const auto& jazyky = content::HerniJazyky();
    const auto cesky = std::find(jazyky.begin(), jazyky.end(), SystemLanguage::Czech);
    ASSERT_NE(cesky, jazyky.end());
    eng::Prefs(run.world).SetInt(GUILokalizaceManager::kKlicJazyk, static_cast<int>(cesky - jazyky.begin()));
    run.PlayTo(10);
    EXPECT_EQ(GUILokalizaceManager::soucasnyJazyk.Get(), SystemLanguage::Czech);
    EXPECT_TRUE(UkazujeText(run.world, "Objekty"));
  }
}

}  // namespace
}  // namespace tabletop::test
