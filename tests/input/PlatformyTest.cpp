/*
 * Checks device detection, the cursor manager's start-up, the static input probes and the
 * touch-tracking switch, with a fresh TestWorld for each test. The detection tests need a fixed
 * order: install the device profile, add the component, call Init(), then read the static getters.
 * The probe tests send input to the world's InputSource, run a Step() to turn it into a frame, and
 * then ask the probes about that frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/KurzorManager.h"
#include "input/PlatformyManager.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"

namespace tabletop::test {
namespace {

using K = KonfigurujJoystickyNastaveni;

// One device as the engine reports it, with the two answers expected for it.
struct ProfilPripad {
  const char* popis;
  std::string model;
  eng::UiModeType rezim;
  std::string platforma;
  bool tv;
  bool shield;
};

TEST(PlatformyManagerTest, DetectsTelevisionAndShieldFromTheDevice) {
  // The two answers vary separately: tvOS counts as a television although its mode is Normal, and
  // "SHIELD Android TV" in Television mode gives both answers.
  const ProfilPripad pripady[] = {
      {"phone", "Tabletop Phone 7", eng::UiModeType::Normal, "Android", false, false},
      {"Android TV", "Bravia 4K", eng::UiModeType::Television, "Android", true, false},
      {"Shield on Android TV", "SHIELD Android TV", eng::UiModeType::Television, "Android", true, true},
      {"lower-case shield", "shield tablet", eng::UiModeType::Normal, "Android", false, false},
      {"tvOS", "AppleTV6,2", eng::UiModeType::Normal, "tvOS", true, false},
  };
  for (const ProfilPripad& p : pripady) {
    SCOPED_TRACE(p.popis);
    // A new world per row keeps the log of one row from satisfying the checks of the next.
    eng::test::TestWorld tw;
    eng::DeviceProfile profil;
    profil.model = p.model;
    profil.name = "Zarizeni";
    profil.uiModeType = p.rezim;
    profil.platform = p.platforma;
    tw.world.Service<eng::Device>().SetProfile(profil);
    eng::SceneObject& system = tw.Create("SYSTEM");
    PlatformyManager& pm = system.AddComponent<PlatformyManager>();
    pm.Init();
    EXPECT_EQ(PlatformyManager::MamTV(), p.tv);
    EXPECT_EQ(PlatformyManager::MamShield(), p.shield);
    // Compares two bools, so the message must be present for television rows and absent for the
    // others.
    EXPECT_EQ(tw.log.Contains("TV aktivovan, gamepad je vynuceny"), p.tv);
    EXPECT_TRUE(tw.log.Contains("\n[Device Model] " + p.model + "\n[Device Name] Zarizeni\n[Device Type] Handheld"));
    EXPECT_EQ(system.GetScene(), &tw.world.Scenes().SurvivorScene());
    EXPECT_FALSE(PlatformyManager::MamDesktop() || PlatformyManager::MamVR() || PlatformyManager::MamStandaloneVR());
    EXPECT_TRUE(PlatformyManager::MamReklamu());
    EXPECT_EQ(PlatformyManager::instance.Get(), &pm);
  }
}

TEST(PlatformyManagerTest, AMissingFrameworkBridgeAnswersNotATelevisionAndStartUpGoesOn) {
  eng::test::TestWorld tw;  // no device service: the bridge has no activity to ask
  PlatformyManager& pm = tw.Create("SYSTEM").AddComponent<PlatformyManager>();
  pm.Init();
  EXPECT_FALSE(PlatformyManager::MamTV());
  // The failed query leaves its name in the log, and the device block is still written, so Init()
  // did not stop at it.
  EXPECT_TRUE(tw.log.Contains("PlatformyManager: TestAndroidTV"));
  EXPECT_TRUE(tw.log.Contains("[Device Model]"));
}

TEST(KurzorManagerTest, RootManagerSurvivesLoadsAndStartsShown) {
  eng::test::TestWorld tw;
  eng::SceneObject& o = tw.Create("Kurzor");
  KurzorManager& k = o.AddComponent<KurzorManager>();
  // No Init() call is needed here: adding the component registers the instance, shows the cursor
  // and moves the object.
  EXPECT_EQ(KurzorManager::instance.Get(), &k);
  EXPECT_TRUE(k.Aktivace());
  EXPECT_EQ(o.GetScene(), &tw.world.Scenes().SurvivorScene());
}

class SondyTest : public ::testing::Test {
 protected:
  // The probes are static, but the component is created all the same: while enabled it holds touch
  // tracking on.
  void SetUp() override { tw.Create("SYSTEM").AddComponent<K>(); }
  // Must stay declared above the two references, since members are initialised in this order and
  // both are taken from tw.
  eng::test::TestWorld tw;
  eng::InputSource& in = tw.world.Service<eng::Input>().Source();
  eng::World& w = tw.world;
};

TEST_F(SondyTest, KeyPressCountsInItsFrameOnlyAndAHeldGamepadButtonEveryFrame) {
  EXPECT_FALSE(K::TestStiskuTlacitka(w));
  in.KeyDown(eng::Key::A);
  tw.Step();
  EXPECT_TRUE(K::TestStiskuTlacitka(w));
  tw.Step();
  EXPECT_FALSE(K::TestStiskuTlacitka(w));  // still held, no longer pressed
  in.KeyUp(eng::Key::A);

  EXPECT_FALSE(K::MamPripojenyGamepad(w));
  const int pad = in.AddDevice(eng::DeviceKind::Gamepad, "pad");
  tw.Step();
  EXPECT_TRUE(K::MamPripojenyGamepad(w));
  // Pressed once and not released, yet each of the three steps below reports it, unlike the held
  // key above.
  in.GamepadButton(pad, eng::GamepadButton::LeftShoulder, true);
  for (int i = 0; i < 3; ++i) {
    tw.Step();
    EXPECT_TRUE(K::TestStiskuTlacitka(w));
    EXPECT_TRUE(K::TestStiskuGamepadu(w));
  }
}

TEST_F(SondyTest, SticksAndTriggersCountOnlyBeyondHalf) {
  const int pad = in.AddDevice(eng::DeviceKind::Gamepad, "pad");
  struct Pripad {
    float hodnota;
    bool ocekavano;
  };
  // The limit itself is excluded: 0.5 still counts as idle, 0.51 as use.
  for (Pripad p : {Pripad{0.5f, false}, Pripad{0.51f, true}}) {
    SCOPED_TRACE(p.hodnota);
    in.GamepadStick(pad, eng::GamepadStick::Right, {0, p.hodnota});
    tw.Step();
    EXPECT_EQ(K::TestStiskuGamepadu(w), p.ocekavano);
    // Centring the stick before the trigger moves leaves the trigger as the only possible cause of
    // the second answer.
    in.GamepadStick(pad, eng::GamepadStick::Right, {0, 0});
    in.GamepadTrigger(pad, eng::GamepadTrigger::Left, p.hodnota);
    tw.Step();
    EXPECT_EQ(K::TestStiskuGamepadu(w), p.ocekavano);
    // Released and stepped so that the next row starts from an idle gamepad.
    in.GamepadTrigger(pad, eng::GamepadTrigger::Left, 0);
    tw.Step();
  }
}

TEST_F(SondyTest, TouchProbesLookAtTheFirstActiveTouch) {
  EXPECT_FALSE(K::TestDotyku(w));
  in.TouchDown(1, {10, 10});
  tw.Step();
  EXPECT_TRUE(K::TestDotyku(w));
  EXPECT_TRUE(K::TestDotykuBegan(w));
  in.TouchDown(2, {50, 50});
  tw.Step();
  EXPECT_FALSE(K::TestDotykuBegan(w));  // the first touch is past its first frame
  in.TouchUp(2, {50, 50});
  tw.Step();
  EXPECT_FALSE(K::TestDotykuEnded(w));  // only the second one ended
  in.TouchUp(1, {10, 10});
  tw.Step();
  EXPECT_TRUE(K::TestDotykuEnded(w));
  // An ended touch is still reported in its last frame; one more step removes it.
  tw.Step();
  EXPECT_FALSE(K::TestDotyku(w));
}

TEST_F(SondyTest, MouseCountsWhenMovedOrClicked) {
  EXPECT_FALSE(K::TestMysi(w));
  in.MouseMove({10, 10});
  tw.Step();
  // The first step carries the jump to (10, 10), the second has no movement, so the probe is idle
  // again.
  tw.Step();
  EXPECT_FALSE(K::TestMysi(w));
  in.MouseMove({12, 10});
  tw.Step();
  EXPECT_TRUE(K::TestMysi(w));
  // Uses up the movement, so that the click alone has to answer the next check.
  tw.Step();
  in.MouseButtonDown(eng::MouseButton::Middle);
  tw.Step();
  EXPECT_TRUE(K::TestMysi(w));
}

TEST(KonfigurujJoystickyNastaveniTest, HoldsTheTouchTrackingSwitchWhileEnabled) {
  eng::test::TestWorld tw;
  eng::Input& input = tw.world.Service<eng::Input>();
  K& k = tw.Create("SYSTEM").AddComponent<K>();
  EXPECT_EQ(input.TouchTrackingCount(), 1);
  k.SetEnabled(false);
  EXPECT_EQ(input.TouchTrackingCount(), 0);
  k.SetEnabled(true);
  EXPECT_EQ(input.TouchTrackingCount(), 1);
  // Destroying the owner gives the count back just as disabling does. k refers to a destroyed
  // component from here on.
  tw.world.DestroyImmediate(&k.Owner());
  EXPECT_EQ(input.TouchTrackingCount(), 0);
}

}  // namespace
}  // namespace tabletop::test
