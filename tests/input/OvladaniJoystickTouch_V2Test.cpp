/*
 * Tests a joystick built from three nested rectangles: an activation area that takes the touch, a
 * base that defines full deflection and a handle that shows the value. It keeps two results, a raw
 * one that follows the finger and a smoothed one that chases it. The tests place fingers by screen
 * pixels and check both values along with the position, scale and transparency of the parts.
 * Ownership of the joystick by one finger, the pause and the touch tracking count are covered as
 * well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JoystickScena.h"
#include "input/OvladaniJoystickTouch_V2.h"

namespace tabletop::test {
namespace {

using J = OvladaniJoystickTouch_V2;

// The activation area is 200 x 200 around (200, 200); the base is 100 x 100 at its centre, so
// a finger 50 px right of (200, 200) is full deflection.
class JoystickV2Test : public JoystickScena {
 protected:
  J& Postav(J::TypJoysticku typ, bool pusteni = false) {
    eng::World::Batch batch(w);
    eng::RectTransform& aktivace = Obdelnik("Aktivace", nullptr, {200, 200}, {200, 200});
    eng::RectTransform& rozsah = Obdelnik("Rozsah", &aktivace.Owner(), {0, 0}, {100, 100});
    eng::RectTransform& packa = Obdelnik("Packa", &rozsah.Owner(), {0, 0}, {40, 40});
    eng::RectTransform& domov = Obdelnik("Domov", nullptr, {200, 200}, {10, 10});
    // The home marker sits in the middle of the activation area, so its image must not take the
    // touches meant for the joystick.
    domov.Owner().GetComponent<eng::Image>()->raycastTarget = false;
    J& j = aktivace.Owner().AddComponent<J>();
    j.typ = typ;
    j.komponenty.aktivace = &aktivace;
    j.komponenty.rozsah = &rozsah;
    j.komponenty.packa = &packa;
    j.dynamicky.pozice.komponenta = &domov;
    j.dynamicky.pozice.pusteni = pusteni;
    joystick = &j;
    return j;
  }
  // Valid only after Postav, and refers to the joystick built last. Anchored positions are
  // relative to the parent, so (0, 0) is the centre of the activation area.
  eng::RectTransform& Rozsah() { return *joystick->komponenty.rozsah.Get(); }
  eng::RectTransform& Packa() { return *joystick->komponenty.packa.Get(); }
  J* joystick = nullptr;
};

TEST_F(JoystickV2Test, PastTheEdgeTheRawValueIsAUnitVectorTowardTheFinger) {
  J& j = Postav(J::TypJoysticku::Staticky);
  tw.Step();
  Dolu(0, {210, 200});
  EXPECT_VEC(j.vysledek.raw, {0.2f, 0});
  Posun(0, {200 + 300, 200 + 400});  // far outside, direction (3, 4)
  // The offset (300, 400) is 500 px long and is divided by its length, which keeps the direction;
  // limiting each axis separately would give (1, 1).
  EXPECT_VEC(j.vysledek.raw, {0.6f, 0.8f});
  EXPECT_NEAR(j.vysledek.raw.Magnitude(), 1.0f, 1e-5f);
  // The handle sits under the finger's value while held: raw x half the base.
  EXPECT_VEC(Packa().AnchoredPosition(), {30, 40});
}

TEST_F(JoystickV2Test, SmoothingClosesSixteenSixtiethsHeldAndOneTwelfthAfterRelease) {
  J& j = Postav(J::TypJoysticku::Staticky);
  tw.Step();
  Dolu(0, {250, 200});  // raw (1, 0); this frame's smoothing already ran with it
  EXPECT_NEAR(j.vysledek.lerp.x, 16.0f / 60.0f, 1e-4f);
  tw.Step();
  const float drzeno = 16.0f / 60.0f + (1 - 16.0f / 60.0f) * 16.0f / 60.0f;
  EXPECT_NEAR(j.vysledek.lerp.x, drzeno, 1e-4f);
  // The release frame already smooths toward zero at the slower rate: the held value is 0.267 +
  // 0.733 x 0.267 = 0.462, and eleven twelfths of it are 0.424.
  Nahoru(0, {250, 200});
  EXPECT_FLOAT_EQ(j.vysledek.raw.x, 0);
  EXPECT_NEAR(j.vysledek.lerp.x, drzeno * (1 - 1.0f / 12.0f), 1e-4f);
}

TEST_F(JoystickV2Test, ALongFrameMakesTheSmoothedValueTheRawOne) {
  J& j = Postav(J::TypJoysticku::Staticky);
  tw.Step();
  // The touch is injected directly so that the long frame is the one that handles it. The factor
  // of 1.6 has to be limited to 1, or the smoothed value would overshoot the raw one.
  in.TouchDown(0, {225, 210});
  tw.Step(1, 0.1f);  // 0.1 s x 16 >= 1
  EXPECT_VEC(j.vysledek.lerp, j.vysledek.raw);
  EXPECT_VEC(j.vysledek.raw, {0.5f, 0.2f});
}

TEST_F(JoystickV2Test, HorizontalRestrictionKeepsYAtZeroEverywhere) {
  J& j = Postav(J::TypJoysticku::Staticky);
  eng::SceneObject& kruh = tw.Create("Kruh");
  eng::SceneObject& vodorovne = tw.Create("Vodorovne");
  j.komponenty.kruhovy = &kruh;
  j.komponenty.horizontalni = &vodorovne;  // vertikalni left unset: skipped
  j.NastavOmezeniJoysticku(J::TypOmezeni::Horizontalni);
  EXPECT_FALSE(kruh.ActiveSelf());
  EXPECT_TRUE(vodorovne.ActiveSelf());
  tw.Step();
  Dolu(0, {220, 240});
  // Both points lie off the centre on both axes, so a zero y comes from the restriction while x
  // still responds.
  for (eng::Vec2 p : {eng::Vec2{180, 150}, eng::Vec2{260, 290}}) {
    Posun(0, p);
    EXPECT_FLOAT_EQ(j.vysledek.raw.y, 0);
    EXPECT_FLOAT_EQ(j.vysledek.lerp.y, 0);
    EXPECT_FLOAT_EQ(Packa().AnchoredPosition().y, 0);
    EXPECT_NE(j.vysledek.raw.x, 0);
  }
}

TEST_F(JoystickV2Test, TappingKindSinksBackUnderAStillFinger) {
  J& j = Postav(J::TypJoysticku::Tapaci);
  tw.Step();
  Dolu(0, {200, 200});  // the base jumps under the finger
  EXPECT_VEC(Rozsah().AnchoredPosition(), {0, 0});
  Posun(0, {240, 200});
  const float prvni = j.vysledek.raw.x;
  // A still base would give 40 / 50 = 0.8; the looser bound leaves room for the base having
  // started to follow in the same frame.
  EXPECT_GT(prvni, 0.5f);
  float predtim = prvni;
  for (int i = 0; i < 120; ++i) {
    tw.Step();  // the finger stays; the base chases it
    EXPECT_LE(j.vysledek.raw.x, predtim + 1e-6f);
    // This kind has no smoothing of its own: the sinking comes from the base moving, and both
    // values stay equal throughout.
    EXPECT_VEC(j.vysledek.lerp, j.vysledek.raw);
    predtim = j.vysledek.raw.x;
  }
  EXPECT_LT(j.vysledek.raw.x, prvni * 0.3f);
}

TEST_F(JoystickV2Test, DynamicBaseStaysWithoutPusteniAndGoesHomeWithIt) {
  for (bool pusteni : {false, true}) {
    SCOPED_TRACE(pusteni);
    J& j = Postav(J::TypJoysticku::Dynamicky, pusteni);
    tw.Step();
    Dolu(0, {150, 250});
    EXPECT_VEC(Rozsah().AnchoredPosition(), {-50, 50});
    Nahoru(0, {150, 250});
    // The world position is compared because the home marker is not a child of the activation
    // area.
    const eng::Vec3 p = Rozsah().GetTransform().Position();
    if (pusteni) {
      EXPECT_NEAR(p.x, 200, 1e-3f);
      EXPECT_NEAR(p.y, 200, 1e-3f);
    } else {
      EXPECT_NEAR(p.x, 150, 1e-3f);
      EXPECT_NEAR(p.y, 250, 1e-3f);
    }
    // Switched off first so that the old area takes no more touches, then destroyed and stepped
    // before the next round builds one in the same place.
    j.Owner().SetActive(false);
    tw.world.Destroy(&j.Owner());
    tw.Step();
  }
}

TEST_F(JoystickV2Test, PauseShrinksTheJoystickAndFreezesBothValues) {
  J& j = Postav(J::TypJoysticku::Staticky);
  tw.Step();
  Dolu(0, {240, 200});
  tw.SetTimeScale(0);
  // A copy taken while the smoothed value is still on its way to 0.8, so that a smoothing step
  // during the pause would show.
  const J::Vysledek pred = j.vysledek;
  tw.Step(5);
  for (eng::RectTransform* rt : {j.komponenty.aktivace.Get(), j.komponenty.rozsah.Get(), j.komponenty.packa.Get()})
    EXPECT_FLOAT_EQ(rt->GetTransform().LocalScale().x, 0);
  EXPECT_VEC(j.vysledek.raw, pred.raw);
  EXPECT_VEC(j.vysledek.lerp, pred.lerp);
  tw.SetTimeScale(1);
  tw.Step();
  EXPECT_FLOAT_EQ(Packa().GetTransform().LocalScale().x, 1);
  // The finger is still down, so smoothing carries on from the frozen value instead of starting
  // over.
  EXPECT_GT(j.vysledek.lerp.x, pred.lerp.x);
}

TEST_F(JoystickV2Test, OnlyTheFirstFingerMovesAndReleasesIt) {
  J& j = Postav(J::TypJoysticku::Staticky);
  tw.Step();
  Dolu(0, {230, 200});
  EXPECT_EQ(j.IndexJoysticku(), 0);
  Dolu(1, {200, 160});  // a second finger on the same area
  EXPECT_EQ(j.IndexJoysticku(), 0);
  EXPECT_VEC(j.vysledek.raw, {0.6f, 0});
  Posun(1, {200, 120});
  EXPECT_VEC(j.vysledek.raw, {0.6f, 0});  // the second finger's drag is not the joystick's
  Nahoru(1, {200, 120});
  EXPECT_EQ(j.IndexJoysticku(), 0) << "the second finger's release does not let go";
  EXPECT_VEC(j.vysledek.raw, {0.6f, 0});
  Posun(0, {200, 240});
  EXPECT_VEC(j.vysledek.raw, {0, 0.8f});
  Nahoru(0, {200, 240});
  EXPECT_EQ(j.IndexJoysticku(), -1);
  EXPECT_VEC(j.vysledek.raw, {0, 0});
}

TEST_F(JoystickV2Test, ABaseWithoutSizeGivesZero) {
  J& j = Postav(J::TypJoysticku::Staticky);
  // Half the size is the divisor of the raw value, so a base of zero size needs its own case to
  // avoid dividing by zero.
  Rozsah().SetSizeDelta({0, 0});
  tw.Step();
  Dolu(0, {260, 230});
  EXPECT_VEC(j.vysledek.raw, {0, 0});
  EXPECT_TRUE(std::isfinite(j.vysledek.lerp.x) && std::isfinite(j.vysledek.lerp.y));
}

TEST_F(JoystickV2Test, FadesOutAfterReleaseOnlyWithFadeOn) {
  for (bool fade : {false, true}) {
    SCOPED_TRACE(fade);
    J& j = Postav(J::TypJoysticku::Staticky);
    j.staticky.zmizeni.aktivni = fade;
    j.staticky.zmizeni.cas = 1;
    tw.Step();
    Dolu(0, {230, 200});
    Nahoru(0, {230, 200});
    tw.SetTimeScale(0.5f);  // the fade runs on real time
    // At half speed 1.1 real seconds are only 0.55 of game time. A fade of 1 second tied to game
    // time would still be partly visible here.
    tw.StepSeconds(1.1f);
    tw.SetTimeScale(1);
    const float alfa = Rozsah().Owner().GetComponent<eng::Image>()->GetCanvasRenderer().GetAlpha();
    EXPECT_FLOAT_EQ(alfa, fade ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(Packa().Owner().GetComponent<eng::Image>()->GetCanvasRenderer().GetAlpha(), alfa);
    EXPECT_FLOAT_EQ(j.komponenty.aktivace.Get()->Owner().GetComponent<eng::Image>()->GetCanvasRenderer().GetAlpha(), 1)
        << "the activation area is never faded";
    // The handle glides back to the centre (5 per second of game time).
    tw.StepSeconds(1);
    EXPECT_LT(Packa().AnchoredPosition().Magnitude(), 0.5f);
    j.Owner().SetActive(false);
    tw.world.Destroy(&j.Owner());
    tw.Step();
  }
}

TEST_F(JoystickV2Test, HoldsTouchTrackingExactlyWhileEnabled) {
  J& j = Postav(J::TypJoysticku::Staticky);
  EXPECT_EQ(input.TouchTrackingCount(), 1);
  j.SetEnabled(false);
  // The repeated call must not lower the count a second time. One enabled joystick holds exactly
  // one request for tracking, and both disabling it and deactivating its object give that back.
  j.SetEnabled(false);
  EXPECT_EQ(input.TouchTrackingCount(), 0);
  j.SetEnabled(true);
  EXPECT_EQ(input.TouchTrackingCount(), 1);
  j.Owner().SetActive(false);
  EXPECT_EQ(input.TouchTrackingCount(), 0);
  EXPECT_FALSE(tw.log.Contains("count is already zero"));
}

}  // namespace
}  // namespace tabletop::test
