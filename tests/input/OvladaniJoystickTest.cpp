/*
 * Checks how several input sources are merged into one two-axis joystick value, and how the key
 * and on-screen button sources produce theirs. The aggregator reads the result held by each wired
 * source, adds them up and limits each axis to the range -1 to 1. Its tests mostly write those
 * source results by hand, while the button tests press simulated fingers or call the press and
 * release operations directly. Smoothed sources move toward a target over frames, so their tests
 * count steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "JoystickScena.h"
#include "input/OvladaniGyro.h"
#include "input/OvladaniGyroSystem.h"
#include "input/OvladaniJoystick.h"
#include "input/OvladaniJoystickKlavesy.h"
#include "input/OvladaniJoystickMys.h"
#include "input/OvladaniJoystickTouchTlacitka.h"
#include "input/OvladaniJoystickTouch_V2.h"
#include "platform/ui/Button.h"

namespace tabletop::test {
namespace {

class AgregaceTest : public JoystickScena {
 protected:
  OvladaniJoystick& Agregator() {
    eng::SceneObject& o = tw.Create("Joystick");
    return o.AddComponent<OvladaniJoystick>();
  }
};

TEST_F(AgregaceTest, SourcesAddUpAndEachAxisIsClamped) {
  OvladaniJoystickTouch_V2& dotyk = tw.Create("Dotyk").AddComponent<OvladaniJoystickTouch_V2>();
  OvladaniJoystickTouch_V2& surovy = tw.Create("Surovy").AddComponent<OvladaniJoystickTouch_V2>();
  OvladaniJoystickTouchTlacitka& tlacitka = tw.Create("Tlacitka").AddComponent<OvladaniJoystickTouchTlacitka>();
  eng::SceneObject& o = tw.Create("Joystick");
  // Both sources go onto the object before the aggregator, which looks for them there as it is
  // added; the checks below run before the first step.
  OvladaniJoystickKlavesy& klavesy = o.AddComponent<OvladaniJoystickKlavesy>();
  OvladaniJoystickMys& mys = o.AddComponent<OvladaniJoystickMys>();
  OvladaniJoystick& j = o.AddComponent<OvladaniJoystick>();
  EXPECT_EQ(j.ovladaniJoystick.klavesy.Get(), &klavesy) << "found on its own object";
  EXPECT_EQ(j.ovladaniJoystick.mys.Get(), &mys);
  EXPECT_EQ(OvladaniJoystick::instance.Get(), &j);
  tw.Step();
  EXPECT_VEC(j.VysledekJoysticku(), {0, 0}) << "nothing wired";

  j.touch.lerp = &dotyk;
  j.touch.raw = &surovy;
  j.touch.tlacitka = &tlacitka;
  struct Pripad {
    eng::Vec2 lerp, raw, klavesy, mys, ocekavano;
  };
  // In the third case x is 0.3 + 0.1 = 0.4, and y is -0.9 - 1 = -1.9, which is cut to -1.
  const Pripad pripady[] = {
      {{0.8f, 0}, {}, {1, 0}, {}, {1, 0}},  // touch plus the right key: 1, not 1.8
      {{0.5f, 0.2f}, {-0.5f, 0.1f}, {}, {}, {0, 0.3f}},
      {{}, {0.3f, -0.9f}, {0, -1}, {0.1f, 0}, {0.4f, -1}},
      {{1, 1}, {-1, -1}, {}, {}, {0, 0}},  // opposite full deflections cancel
  };
  for (const Pripad& p : pripady) {
    dotyk.vysledek.lerp = p.lerp;
    dotyk.vysledek.raw = {9, 9};  // the raw value of the smoothed source is not read
    surovy.vysledek.raw = p.raw;
    surovy.vysledek.lerp = {9, 9};
    klavesy.vysledekJoysticku = p.klavesy;
    mys.vysledekJoysticku = p.mys;
    // Update is called directly because a full step would also run the sources, which could
    // replace the values just written.
    j.Update();
    EXPECT_VEC(j.VysledekJoysticku(), p.ocekavano);
  }
}

TEST_F(AgregaceTest, NonFiniteContributionsCountAsZero) {
  OvladaniJoystickTouch_V2& dotyk = tw.Create("Dotyk").AddComponent<OvladaniJoystickTouch_V2>();
  OvladaniJoystickMys& mys = tw.Create("Mys").AddComponent<OvladaniJoystickMys>();
  OvladaniJoystick& j = Agregator();
  j.touch.lerp = &dotyk;
  j.ovladaniJoystick.mys = &mys;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Added as they are, the NaN would spoil the whole x sum and the infinity would push y to its
  // limit; dropping them lets the mouse values through unchanged.
  dotyk.vysledek.lerp = {nan, std::numeric_limits<float>::infinity()};
  mys.vysledekJoysticku = {0.25f, -0.5f};
  j.Update();
  EXPECT_VEC(j.VysledekJoysticku(), {0.25f, -0.5f});
}

TEST_F(AgregaceTest, GyroscopeAddsOnlyWhileOnAndByItsRouting) {
  // The flag is static, so the test can set it without building the detection objects.
  OvladaniGyroSystem::podporovano = true;
  input.AddBuiltInDevice(eng::DeviceKind::AttitudeSensor, "AttitudeSensor");
  OvladaniGyro& gyro = tw.Create("Gyro").AddComponent<OvladaniGyro>();
  OvladaniJoystick& j = Agregator();
  j.gyroscope.ovladaniGyro = &gyro;
  j.gyroscope.vlivy.vstupX.vysledekX = true;
  j.gyroscope.vlivy.vstupX.vysledekZ = true;
  j.gyroscope.vlivy.vstupY.vysledekY = true;
  tw.Step();
  gyro.vysledekJoysticku = {0.3f, -0.4f, 0.2f};
  j.Update();
  EXPECT_VEC(j.VysledekJoysticku(), {0, 0}) << "wired and routed, but off";
  gyro.SetAktivni(true);
  // Written again after switching on, so the check does not rest on what that call does to the
  // result. The routing sends x and z to the horizontal axis, 0.3 + 0.2 = 0.5, and y to the
  // vertical one.
  gyro.vysledekJoysticku = {0.3f, -0.4f, 0.2f};
  j.Update();
  EXPECT_VEC(j.VysledekJoysticku(), {0.5f, -0.4f});
}

TEST_F(AgregaceTest, SmoothedKeysCloseAThirtiethOfTheGapPerFrame) {
  OvladaniJoystickKlavesy& k = tw.Create("Klavesy").AddComponent<OvladaniJoystickKlavesy>();
  EXPECT_FALSE(k.klavesy.Enabled()) << "no binding, not enabled";
  // The action is switched on together with the component, and only if it has a binding, so
  // bindings are added while the component is off.
  k.SetEnabled(false);
  k.klavesy.AddArrowKeys();
  k.SetEnabled(true);
  EXPECT_TRUE(k.klavesy.Enabled());
  k.lerp.aktivni = true;
  in.KeyDown(eng::Key::RightArrow);
  tw.Step();
  EXPECT_NEAR(k.vysledekJoysticku.x, 1.0f / 30.0f, 1e-5f);
  // After 300 frames in total the remaining gap is (29/30)^300, about 0.00004, well inside the
  // tolerance.
  tw.Step(299);
  EXPECT_NEAR(k.vysledekJoysticku.x, 1.0f, 1e-3f);
  in.KeyUp(eng::Key::RightArrow);
  tw.Step();
  EXPECT_NEAR(k.vysledekJoysticku.x, 29.0f / 30.0f, 1e-3f);
  tw.Step(32);  // about half a second: a third of the level is left
  EXPECT_NEAR(k.vysledekJoysticku.x, std::pow(29.0f / 30.0f, 33.0f), 1e-3f);
  EXPECT_NEAR(k.vysledekJoysticku.x, 1.0f / 3.0f, 0.02f);
}

TEST_F(AgregaceTest, KeysWithoutSmoothingAreTheActionsValue) {
  eng::SceneObject& o = tw.Create("Joystick");
  OvladaniJoystickKlavesy& k = o.AddComponent<OvladaniJoystickKlavesy>();
  k.SetEnabled(false);
  // Arrow keys and the left stick feed the same action, so a gamepad reaches the aggregator
  // through the key source.
  k.klavesy.AddArrowKeys().AddStick(eng::GamepadStick::Left);
  k.SetEnabled(true);
  OvladaniJoystick& j = o.AddComponent<OvladaniJoystick>();
  const int pad = in.AddDevice(eng::DeviceKind::Gamepad, "Pad");
  in.GamepadStick(pad, eng::GamepadStick::Left, {0, 1});
  tw.Step();
  EXPECT_VEC(j.VysledekJoysticku(), {0, 1});
  // The callback writes the result at once, without a step.
  k.OnMove({-0.5f, 0});
  EXPECT_VEC(k.vysledekJoysticku, {-0.5f, 0});
}

// Four direction buttons, 100 x 100, in a row along the bottom of the screen.
class TlacitkaTest : public JoystickScena {
 protected:
  void SetUp() override {
    JoystickScena::SetUp();
    eng::World::Batch batch(w);
    t = &tw.Create("Smery").AddComponent<OvladaniJoystickTouchTlacitka>();
    eng::Button* b[4];
    for (int i = 0; i < 4; ++i) {
      eng::RectTransform& rt = Obdelnik("Smer" + std::to_string(i), nullptr, {100.0f + 150.0f * i, 100}, {100, 100});
      b[i] = &rt.Owner().AddComponent<eng::Button>();
    }
    // The order is left, right, up, down, and the button indexes used in the tests rely on it.
    t->tlacitka = {b[0], b[1], b[2], b[3]};
  }
  // Must match the positions given in SetUp, or the fingers miss the buttons.
  static eng::Vec2 Stred(int i) { return {100.0f + 150.0f * i, 100}; }
  OvladaniJoystickTouchTlacitka* t = nullptr;
};

TEST_F(TlacitkaTest, ButtonsSetTheirAxisAndKeepTheOther) {
  tw.Step();
  Dolu(0, Stred(2));  // up
  EXPECT_VEC(t->vysledekJoysticku, {0, 1});
  Dolu(1, Stred(0));  // left while up is held
  EXPECT_VEC(t->vysledekJoysticku, {-1, 1});
  Nahoru(1, Stred(0));
  EXPECT_VEC(t->vysledekJoysticku, {0, 1});
  Nahoru(0, Stred(2));
  EXPECT_VEC(t->vysledekJoysticku, {0, 0});
  Dolu(0, Stred(3));
  EXPECT_VEC(t->vysledekJoysticku, {0, -1});
}

TEST_F(TlacitkaTest, ReleasingOneSideWhileTheOppositeIsHeldKeepsTheHeldDirection) {
  tw.Step();
  Dolu(0, Stred(0));  // left
  Dolu(1, Stred(1));  // then right, left still held
  EXPECT_VEC(t->vysledekJoysticku, {1, 0});
  // The release must not simply zero the axis: with right still held, x stays at 1 and drops to 0
  // only when that finger lifts too.
  Nahoru(0, Stred(0));  // left lifts: right is still held
  EXPECT_VEC(t->vysledekJoysticku, {1, 0});
  Nahoru(1, Stred(1));
  EXPECT_VEC(t->vysledekJoysticku, {0, 0});
  // The same on the vertical axis, through the operations themselves.
  t->DoluAktivace();
  t->NahoruAktivace();
  t->DoluDeaktivace();
  tw.Step();
  EXPECT_VEC(t->vysledekJoysticku, {0, 1});
}

TEST_F(TlacitkaTest, SmoothedLeftTargetKeepsTheUpAxisOfThatMoment) {
  t->lerp.aktivni = true;
  tw.Step();
  t->NahoruAktivace();
  tw.Step(10);
  const float y = t->vysledekJoysticku.y;
  EXPECT_GT(y, 0.2f);
  EXPECT_LT(y, 0.4f);
  // A press sets its own axis of the target and copies the other from the current result, not from
  // the old target. Up has therefore climbed only part of the way to 1 and is held at that level.
  t->DolevaAktivace();
  EXPECT_VEC(t->Cil(), {-1, y});
}

TEST_F(TlacitkaTest, APauseReleasesUpAndDownButKeepsLeftOrRight) {
  tw.Step();
  t->NahoruAktivace();
  // This step brings the result's y to 1 before the next press copies it; without it the copied
  // value would still be 0.
  tw.Step();
  t->DopravaAktivace();  // keeps the up axis's result
  tw.Step();
  EXPECT_VEC(t->vysledekJoysticku, {1, 1});
  tw.SetTimeScale(0);
  tw.Step(2);
  EXPECT_VEC(t->Cil(), {1, 0});
  tw.SetTimeScale(1);
  tw.Step();
  EXPECT_VEC(t->vysledekJoysticku, {1, 0}) << "up must be pressed again";
  t->DoluAktivace();
  // If up still counted as held, releasing down would bring y back to 1, as in the test of
  // opposite buttons; y staying at 0 shows that the pause cleared it.
  t->DoluDeaktivace();  // up is no longer counted as held
  tw.Step();
  EXPECT_VEC(t->vysledekJoysticku, {1, 0});
}

}  // namespace
}  // namespace tabletop::test
