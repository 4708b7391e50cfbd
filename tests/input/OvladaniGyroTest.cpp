/*
 * Drives gyroscope steering from a simulated attitude sensor: a test picks a device, feeds in
 * scene rotations, steps the world and reads the joystick-like result. The device setup comes
 * first, because it settles the static support flag that the later parts depend on. The toggle
 * tests put a UI switch in front of the same steering component and follow its effect into the
 * preferences, the log and the dialogs.
 */
#include <gtest/gtest.h>

#include "DialogScene.h"
#include "TestWorld.h"
#include "input/OvladaniGyro.h"
#include "input/OvladaniGyroSystem.h"
#include "input/OvladaniGyroToggle.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/ar/ArTypes.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Device.h"
#include "platform/ui/Toggle.h"

namespace tabletop::test {
namespace {

// A phone whose attitude sensor reads the pose a test gives it (a scene rotation).
class GyroTest : public ::testing::Test {
 protected:
  // The device (a TV or not), the platform detector and, with a sensor, the sensor; then the
  // support decision.
  void Zarizeni(bool senzor, bool tv = false) {
    // The profile has to be in place before the two components below are created: tests read the
    // support flag straight after this call, without stepping a frame.
    eng::DeviceProfile p;
    p.gyroscope = p.attitudeSensor = senzor;
    if (tv) p.uiModeType = eng::UiModeType::Television;
    w.Service<eng::Device>().SetProfile(p);
    if (senzor) in.AddBuiltInDevice(eng::DeviceKind::AttitudeSensor, "AttitudeSensor");
    eng::SceneObject& system = tw.Create("SYSTEM");
    system.AddComponent<PlatformyManager>().Init();
    system.AddComponent<OvladaniGyroSystem>();
  }
  void Poza(eng::Quat scena) { in.Source().SetAttitude(eng::Input::SensorFromSceneAttitude(scena)); }
  // The batch holds back the component's start until its references are set. Without sObjektem the
  // tilt object stays unset, and tlacitko keeps the button so that tests can check its visibility.
  OvladaniGyro& Gyro(bool sObjektem = true) {
    eng::World::Batch batch(w);
    OvladaniGyro& g = tw.Create("Gyro").AddComponent<OvladaniGyro>();
    if (sObjektem) g.gyroObjekt = &tw.Create("Naklon").GetTransform();
    tlacitko = &tw.Create("Kalibrace");
    g.gyroOffsetTlacitko = tlacitko;
    return g;
  }

  eng::test::TestWorld tw;
  eng::World& w = tw.world;
  eng::Input& in = w.Service<eng::Input>();
  eng::SceneObject* tlacitko = nullptr;
};

TEST_F(GyroTest, TiltAnglesScaleByTheRangeWithTheirSigns) {
  Zarizeni(true);
  EXPECT_TRUE(OvladaniGyroSystem::podporovano);
  EXPECT_TRUE(tw.log.Contains("Gyro System: Je podporovano"));
  // Calibrated turned 40 degrees to the right: the rest pose is wherever the phone was.
  const eng::ArPose klid{{}, eng::Quat::Euler(0, 40, 0)};
  // Set before steering is switched on, so that 40 degrees becomes the rest pose; the zero
  // expected below shows that the absolute heading does not count as tilt.
  Poza(klid.rotation);
  OvladaniGyro& g = Gyro();
  tw.Step();
  g.SetAktivni(true);
  tw.StepSeconds(0.5f);
  EXPECT_NEAR(g.vysledekJoysticku.x, 0, 1e-3f);
  struct Pripad {
    const char* co;
    eng::Quat poza;
    eng::Vec3 ocekavano;
  };
  // Full deflection is 20 degrees from rest: yaw 50 is 10 past 40, giving 10 / 20 = 0.5, while yaw
  // 70 gives 1.5 and is cut to 1. Pitching down is a positive Euler angle but a negative y, so 10
  // yields -0.5 and -5 yields 0.25.
  const Pripad pripady[] = {
      {"10 right", eng::Quat::Euler(0, 50, 0), {0.5f, 0, 0}},
      {"30 right", eng::Quat::Euler(0, 70, 0), {1, 0, 0}},
      {"10 left", eng::Quat::Euler(0, 30, 0), {-0.5f, 0, 0}},
      {"10 down", eng::Quat::Euler(10, 40, 0), {0, -0.5f, 0}},
      {"5 up", eng::Quat::Euler(-5, 40, 0), {0, 0.25f, 0}},
      {"rolled 10 right", klid.Rolled(10).rotation, {0, 0, 0.5f}},
      {"rolled 40 left", klid.Rolled(-40).rotation, {0, 0, -1}},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.co);
    Poza(p.poza);
    tw.StepSeconds(1);  // smoothing at 20 per second has arrived
    EXPECT_NEAR(g.vysledekJoysticku.x, p.ocekavano.x, 2e-3f);
    EXPECT_NEAR(g.vysledekJoysticku.y, p.ocekavano.y, 2e-3f);
    EXPECT_NEAR(g.vysledekJoysticku.z, p.ocekavano.z, 2e-3f);
  }
}

TEST_F(GyroTest, OffsetShiftsTheRestPose) {
  Zarizeni(true);
  OvladaniGyro& g = Gyro();
  // No pose is fed in here, so the tilt comes from the offset alone: 5 of the 20 degrees is 0.25.
  g.offset = {5, 0, 0};
  tw.Step();
  g.SetAktivni(true);
  tw.Step();
  EXPECT_NEAR(g.vysledekJoysticku.x, 0.25f, 1e-4f);
}

TEST_F(GyroTest, WithoutTiltObjectTheJoystickResultStaysWhileTheOrientationUpdates) {
  Zarizeni(true);
  OvladaniGyro& g = Gyro(false);
  tw.Step();
  g.SetAktivni(true);
  // A marker value: had the 15 degrees below been turned into a joystick result, x would have
  // moved toward 0.75.
  g.vysledekJoysticku = {0.2f, 0, 0};
  Poza(eng::Quat::Euler(0, 15, 0));
  tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(g.vysledekJoysticku.x, 0.2f);
  EXPECT_NEAR(g.vysledekEuler.y, 15, 0.05f);
  EXPECT_NEAR(eng::Quat::Angle(g.vysledekQuaternion, eng::Quat::Euler(0, 15, 0)), 0, 0.05f);
}

TEST_F(GyroTest, SmoothRecalibrationEndsAndAZeroSpeedEndsAtOnce) {
  Zarizeni(true);
  OvladaniGyro& g = Gyro();
  tw.Step();
  g.SetAktivni(true);
  Poza(eng::Quat::Euler(0, 12, 0));
  tw.StepSeconds(1);
  EXPECT_NEAR(g.vysledekJoysticku.x, 0.6f, 2e-3f);
  g.NastavGyroOffsetAnimace(5);
  EXPECT_TRUE(g.NastavujiGyroOffset());
  int snimky = 0;
  // The cap of 600 frames, about ten seconds, turns a recalibration that never finishes into a
  // failed check instead of an endless loop.
  while (g.NastavujiGyroOffset() && snimky < 600) {
    tw.Step();
    ++snimky;
  }
  EXPECT_FALSE(g.NastavujiGyroOffset());
  EXPECT_GT(snimky, 30);  // smooth, not at once
  tw.StepSeconds(1);
  EXPECT_NEAR(g.vysledekJoysticku.x, 0, 1e-3f);

  // This is 18 degrees from the rest pose just set and would settle at 0.9 if the call left the
  // old calibration in place.
  Poza(eng::Quat::Euler(0, 30, 0));
  tw.Step();  // the sensor reads the new pose
  g.NastavGyroOffsetAnimace(0);
  EXPECT_FALSE(g.NastavujiGyroOffset()) << "a speed of 0 recalibrates at once";
  tw.StepSeconds(1);
  EXPECT_NEAR(g.vysledekJoysticku.x, 0, 1e-3f);
}

TEST_F(GyroTest, WithoutSupportSteeringStaysOffAndTheButtonHides) {
  Zarizeni(false);
  EXPECT_FALSE(OvladaniGyroSystem::podporovano);
  EXPECT_TRUE(tw.log.Contains("Gyro System: Neni podporovano"));
  OvladaniGyro& g = Gyro();
  tw.Step();
  g.SetAktivni(true);
  EXPECT_FALSE(g.Aktivni());
  EXPECT_TRUE(tw.log.Contains("OvladaniGyro: Zarizeni nepodporuje gyro, vypinam"));
  EXPECT_FALSE(tlacitko->ActiveSelf());
}

TEST_F(GyroTest, StoredChoiceIsLoadedOnTheFirstFrame) {
  Zarizeni(true);
  eng::Prefs(w).SetInt("ovladanigyro", 1);
  OvladaniGyro& g = Gyro();
  // Set after the component exists, which is early enough because the stored choice is read during
  // the first step and not at creation.
  g.nactiAktivaci = true;
  tw.Step();
  EXPECT_TRUE(g.Aktivni());
  EXPECT_TRUE(tlacitko->ActiveSelf());
}

class GyroToggleTest : public GyroTest {
 protected:
  OvladaniGyroToggle& Prepinac(OvladaniGyro* gyro) {
    eng::World::Batch batch(w);
    eng::SceneObject& o = tw.Create("GyroToggle");
    eng::EnsureRectTransform(o);
    toggle = &o.AddComponent<eng::Toggle>();
    OvladaniGyroToggle& t = o.AddComponent<OvladaniGyroToggle>();
    t.toggle = toggle;
    t.ovladaniGyro = gyro;
    // Bound inside the batch, so the listener is already attached when the toggle first shows its
    // stored state.
    toggle->onValueChanged.Bind(&t, [](OvladaniGyroToggle& p, bool) { p.Proved(); });
    return t;
  }
  eng::Toggle* toggle = nullptr;
};

TEST_F(GyroToggleTest, OnAPhoneTheFirstRunStoresTheDefaultAndTheToggleSwitchesSteering) {
  Zarizeni(true);
  OvladaniGyro& g = Gyro();
  Prepinac(&g);
  eng::PrefStore& prefs = eng::Prefs(w);
  EXPECT_EQ(prefs.GetInt("ovladanigyro", -1), 1);
  EXPECT_EQ(prefs.GetInt("ovladaniGyro_defaultniNastaven", -1), 1);
  EXPECT_TRUE(tw.log.Contains("OvladaniGyroToggle: Prvni spusteni, nastavuji defaultni hodnotu"));
  EXPECT_TRUE(toggle->IsOn());
  tw.Step();
  EXPECT_FALSE(g.Aktivni()) << "showing the stored state does not switch";
  // The toggle already shows on, so it goes off first to make the next call a real change.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_TRUE(g.Aktivni());
  EXPECT_TRUE(tw.log.Contains("Gyro: Zapinam okamzite"));
  toggle->SetIsOn(false);
  EXPECT_FALSE(g.Aktivni());
  EXPECT_EQ(prefs.GetInt("ovladanigyro", -1), 0);
  EXPECT_TRUE(tw.log.Contains("Gyro: Vypinam okamzite"));
}

TEST_F(GyroToggleTest, WithoutAGyroscopeTheToggleTellsWhyAndStoresNothing) {
  Zarizeni(false);
  DialogScena dialogy = PostavDialogy(w);
  GUILokalizaceManager::soucasnyJazyk = SystemLanguage::English;
  tw.Create("Lokalizace").AddComponent<GUILokalizaceManager>();
  Prepinac(nullptr);
  EXPECT_FALSE(toggle->IsOn());
  tw.Step();
  // The switch springs back at once, while the dialog needs a further step to appear. Both keys
  // stay absent, so a device without the sensor leaves no trace of a choice or of a first run.
  toggle->SetIsOn(true);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(eng::Prefs(w).HasKey("ovladanigyro"));
  EXPECT_FALSE(eng::Prefs(w).HasKey("ovladaniGyro_defaultniNastaven"));
  tw.Step();
  ASSERT_EQ(dialogy.manager->dialogOknaSkripy.size(), 1u);
  DialogOkno* okno = dialogy.manager->dialogOknaSkripy[0].Get();
  ASSERT_NE(okno, nullptr);
  EXPECT_NE(okno->dialogText.Get()->text.find("GYROSCOPE"), std::string::npos);
  EXPECT_FLOAT_EQ(okno->delkaTrvaniZobrazeni, 4);
}

TEST_F(GyroToggleTest, OnATelevisionTheToggleIsHidden) {
  Zarizeni(false, true);
  Prepinac(nullptr);
  EXPECT_FALSE(toggle->Owner().ActiveSelf());
}

}  // namespace
}  // namespace tabletop::test
