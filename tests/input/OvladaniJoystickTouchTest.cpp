/*
 * Moves simulated fingers over an on-screen joystick in its dynamic, static and tapping kinds and
 * reads the resulting value. A touch has to begin inside the zone, and its distance from the
 * joystick's centre divided by the radius gives the deflection. The tapping kind works on movement
 * as a share of the screen width instead. Most tests read the target directly; smoothing is
 * switched on where the path back to zero matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JoystickScena.h"
#include "input/OvladaniJoystick.h"
#include "input/OvladaniJoystickTouch.h"

namespace tabletop::test {
namespace {

using J = OvladaniJoystickTouch;

bool Konecny(eng::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The screen is 800 x 600: the default zone is x < 560, y < 420.
class JoystickTouchTest : public JoystickScena {
 protected:
  J& Postav(J::TypJoysticku typ, bool sPodkladem = true) {
    eng::World::Batch batch(w);
    J& j = tw.Create("Joystick").AddComponent<J>();
    j.typJoysticku = typ;
    j.rawAxis = true;  // values as targets, to read them directly
    // Half of the 200 px base is the radius, so a finger 50 px from its centre gives 0.5.
    if (sPodkladem) j.joystickStatickyPodklad = &Obdelnik("Podklad", nullptr, {150, 150}, {200, 200});
    j.joystickDynamickyZacatek = &Obdelnik("Zacatek", nullptr, {0, 0}, {60, 60});
    j.joystickPacka = &Obdelnik("Packa", nullptr, {0, 0}, {40, 40});
    return j;
  }
};

TEST_F(JoystickTouchTest, ATouchOutsideTheZoneIsIgnored) {
  for (J::TypJoysticku typ : {J::TypJoysticku::Dynamicky, J::TypJoysticku::Staticky}) {
    J& j = Postav(typ);
    tw.Step();
    Dolu(0, {600, 150});  // 75 % of the width
    Posun(0, {700, 150});
    EXPECT_VEC(j.vysledekJoysticku, {0, 0});
    Nahoru(0, {700, 150});
    tw.Step();
    // The joystick is removed and a frame stepped before the next kind is built, so that two never
    // react to the same finger.
    w.Destroy(&j.Owner());
    tw.Step();
  }
}

TEST_F(JoystickTouchTest, RadiusInPerCentOfTheWidth) {
  eng::Screen& screen = w.Service<eng::Screen>();
  screen.width = 1000;
  J& j = Postav(J::TypJoysticku::Dynamicky);
  j.rozsahTyp = J::RozsahTyp::Procenta;
  j.rozsahJoysticku = 20;
  tw.Step();
  // The percentage describes the diameter: 20 % of 1000 is 200 px, so the radius is 100. A drag of
  // 150 px is then cut to 1, and one of 50 px gives 0.5.
  EXPECT_FLOAT_EQ(j.RozsahPrepocteny(), 100);
  Dolu(0, {100, 100});
  Posun(0, {250, 100});
  EXPECT_VEC(j.vysledekJoysticku, {1, 0});
  Posun(0, {150, 100});
  EXPECT_VEC(j.vysledekJoysticku, {0.5f, 0});
}

TEST_F(JoystickTouchTest, TheAggregatorsAxisLockHoldsY) {
  OvladaniJoystick& agregator = tw.Create("Agregator").AddComponent<OvladaniJoystick>();
  agregator.deaktivuj.Y = true;
  J& j = Postav(J::TypJoysticku::Dynamicky);
  tw.Step();
  Dolu(0, {200, 200});
  // The drag of (50, 90) is about 103 px long. Limiting it to unit length before the lock would
  // leave x near 0.49, so the expected 0.5 needs y dropped first.
  Posun(0, {250, 290});
  EXPECT_VEC(j.vysledekJoysticku, {0.5f, 0});
}

TEST_F(JoystickTouchTest, AStaticJoystickWithoutABaseNeverMoves) {
  J& j = Postav(J::TypJoysticku::Staticky, false);
  tw.Step();
  EXPECT_TRUE(tw.log.Contains("Pro staticky joystick je potreba podklad"));
  Dolu(0, {100, 100});
  Posun(0, {300, 200});
  EXPECT_TRUE(Konecny(j.vysledekJoysticku));
  EXPECT_VEC(j.vysledekJoysticku, {0, 0});
  // Repeats the check on the smoothed path, where a single NaN would carry over from frame to
  // frame.
  j.rawAxis = false;
  Posun(0, {310, 220});
  EXPECT_TRUE(Konecny(j.vysledekJoysticku));
  EXPECT_VEC(j.vysledekJoysticku, {0, 0});
}

TEST_F(JoystickTouchTest, ACancelledTouchReturnsTheValueToZero) {
  J& j = Postav(J::TypJoysticku::Dynamicky);
  j.rawAxis = false;
  tw.Step();
  Dolu(0, {200, 200});
  for (int i = 1; i <= 10; ++i) Posun(0, {200.0f + 10 * i, 200});
  tw.Step(20);
  EXPECT_GT(j.vysledekJoysticku.x, 0.9f);
  in.TouchCancel(0);
  tw.Step();
  tw.StepSeconds(3);
  EXPECT_VEC(j.vysledekJoysticku, {0, 0});
  EXPECT_FLOAT_EQ(j.joystickPacka.Get()->GetTransform().LocalScale().x, 0) << "the dynamic joystick hid";
}

TEST_F(JoystickTouchTest, ASecondFingerDoesNotMoveAHeldStaticJoystick) {
  J& j = Postav(J::TypJoysticku::Staticky);
  tw.Step();
  Dolu(0, {200, 150});  // the base is at (150, 150)
  EXPECT_VEC(j.vysledekJoysticku, {0.5f, 0});
  Dolu(1, {700, 500});  // a button on the right
  EXPECT_VEC(j.vysledekJoysticku, {0.5f, 0});
  Dolu(2, {100, 150});  // and another finger inside the zone
  EXPECT_VEC(j.vysledekJoysticku, {0.5f, 0});
  Posun(1, {720, 520});
  Posun(2, {90, 150});
  EXPECT_VEC(j.vysledekJoysticku, {0.5f, 0});
  Posun(0, {150, 250});
  EXPECT_VEC(j.vysledekJoysticku, {0, 1});
}

TEST_F(JoystickTouchTest, TappingIgnoresAFingerThatLandsOnTheUi) {
  J& j = Postav(J::TypJoysticku::Tapaci);  // the base is a UI image around (150, 150)
  tw.Step();
  Dolu(0, {150, 150});
  Posun(0, {400, 150});
  EXPECT_VEC(j.vysledekJoysticku, {0, 0});
}

TEST_F(JoystickTouchTest, TappingDecaysUnderAStillFingerAndIsNotLimitedToOne) {
  // Built without the base image, which would otherwise lie under the finger and make the touch be
  // ignored.
  J& j = Postav(J::TypJoysticku::Tapaci, false);
  j.tapaciCitlivost = 10;
  tw.Step();
  Dolu(0, {100, 100});
  Posun(0, {400, 100});  // (0.375 of the width) in one frame
  const float prvni = j.vysledekJoysticku.x;
  // 0.375 x 5/6 x 10 = 3.125, so this kind may go well past 1.
  EXPECT_NEAR(prvni, (300.0f / 800.0f) * (1 - 10.0f / 60.0f) * 10, 1e-3f);
  EXPECT_GT(prvni, 1);
  // Thirty more frames at the same factor of 5/6 leave about 0.4 %, below the 1 % bound but not
  // yet zero.
  tw.Step(30);  // the finger stays: Stationary
  EXPECT_LT(j.vysledekJoysticku.x, prvni * 0.01f);
  EXPECT_GT(j.vysledekJoysticku.x, 0);
  Nahoru(0, {400, 100});
  EXPECT_VEC(j.vysledekJoysticku, {0, 0});
}

}  // namespace
}  // namespace tabletop::test
