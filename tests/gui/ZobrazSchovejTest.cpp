/*
 * Tests objects shown under conditions and hints shown only once. The first fixture gives a
 * GUIZobrazSchovej two objects, Ano and Ne, in mirrored lists, so after Proved the active one
 * tells which result was applied. The second builds a hint that appears on the first launch,
 * stores a mark in prefs and is deactivated on later launches. Both take their world, device
 * profile and control setup from PlatformaScena, and cases that must not influence each other
 * create a scene of their own. Time is stepped by hand, and the hint is dismissed by input or by
 * its timer.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PlatformaScena.h"
#include "gui/GUIZobrazJednou.h"
#include "gui/GUIZobrazSchovej.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {
namespace {

using P = GUIZobrazSchovej::Podminky;
using Typ = KonfigurujJoystickyNastaveni::TypOvladani;

// Wraps conditions into one group. Within a group all of them have to hold, and the leading bool
// of each pair negates its condition.
GUIZobrazSchovej::PodminkyKombinace Skupina(std::vector<GUIZobrazSchovej::PodminkyNegace> p) {
  return {"", std::move(p)};
}

class ZobrazSchovejPodminkyTest : public ::testing::Test, public PlatformaScena {
 protected:
  eng::SceneObject& ano = tw.Create("Ano");
  eng::SceneObject& ne = tw.Create("Ne");

  // Met shows "Ano", not met shows "Ne".
  GUIZobrazSchovej& Prepinac(std::vector<GUIZobrazSchovej::PodminkyKombinace> skupiny) {
    GUIZobrazSchovej& z = tw.Create("Prepinac").AddComponent<GUIZobrazSchovej>();
    z.podminky = std::move(skupiny);
    // Each object stands in one show list and one hide list, so either result sets both objects
    // and nothing remains from an earlier Proved call.
    z.zobraz = {eng::Ref<eng::SceneObject>(ano)};
    z.schovej = {eng::Ref<eng::SceneObject>(ne)};
    z.zobrazNesplneno = {eng::Ref<eng::SceneObject>(ne)};
    z.schovejNesplneno = {eng::Ref<eng::SceneObject>(ano)};
    return z;
  }
};

TEST_F(ZobrazSchovejPodminkyTest, ConditionsFollowTheDeviceTheControlTypeAndTheArSwitch) {
  // One row of the table: tv and ar describe the device, typ and gamepad the control setup, and
  // jmeno is printed when the row fails. The last row casts a number outside the named conditions
  // and expects false.
  struct Pripad {
    const char* jmeno;
    bool tv, ar;
    Typ typ;
    bool gamepad;
    P podminka;
    bool ocekavano;
  };
  const Typ D = Typ::Dotykove, T = Typ::Tlacitkove;
  for (Pripad c : {
           Pripad{"touch on a phone", false, true, D, false, P::DotykoveOvladani, true},
           Pripad{"keys on a phone", false, true, D, false, P::TlacitkoveOvladani, false},
           Pripad{"keys on a TV", true, false, T, false, P::TlacitkoveOvladani, true},
           Pripad{"gamepad in use", false, false, T, true, P::Gamepad, true},
           Pripad{"TV", true, false, T, false, P::TV, true},
           Pripad{"AndroidTV on a phone", false, false, D, false, P::AndroidTV, false},
           Pripad{"AR on", false, true, D, false, P::AR, true},
           Pripad{"AR off", false, false, D, false, P::AR, false},
           Pripad{"gyroscope of a phone", false, false, D, false, P::Gyroscope, true},
           Pripad{"no gyroscope on a TV", true, false, T, false, P::Gyroscope, false},
           Pripad{"phone is a hand-held", false, false, D, false, P::Mobil, true},
           Pripad{"TV is no hand-held", true, false, T, false, P::Mobil, false},
           Pripad{"Android on a phone", false, false, D, false, P::Android, true},
           Pripad{"AppleTV never", true, false, T, false, P::AppleTV, false},
           Pripad{"VR never", false, false, D, false, P::VR, false},
           Pripad{"web portal never", false, false, D, false, P::Kongregate, false},
           Pripad{"editor never", false, false, D, false, P::Editor, false},
           Pripad{"unknown number", false, false, D, false, static_cast<P>(12345), false},
       }) {
    // A new scene for each row keeps the device and control type of one case from reaching the
    // next.
    PlatformaScena s;
    // A default profile counts as a phone: the table expects Mobil, Android and Gyroscope to hold
    // for it.
    s.Zarizeni(c.tv ? TelevizeProfil() : eng::DeviceProfile{}, c.ar);
    s.Konfigurace(c.typ, c.gamepad);
    EXPECT_EQ(GUIZobrazSchovej::Test(s.tw.world, c.podminka), c.ocekavano) << c.jmeno;
  }
}

TEST_F(ZobrazSchovejPodminkyTest, WithoutTheControlConfigurationItsConditionsTestFalse) {
  // Konfigurace is left out on purpose. Touch and key control then both test false, so one may not
  // be computed as the opposite of the other.
  Zarizeni(eng::DeviceProfile{});
  for (P p : {P::TlacitkoveOvladani, P::DotykoveOvladani, P::Gamepad})
    EXPECT_FALSE(GUIZobrazSchovej::Test(tw.world, p));
}

TEST_F(ZobrazSchovejPodminkyTest, AnOrOfAndGroupsAppliesOneOfTheTwoListSets) {
  Zarizeni(TelevizeProfil());
  Konfigurace(Typ::Tlacitkove, false);
  // No groups: met.
  GUIZobrazSchovej& zadne = Prepinac({});
  EXPECT_TRUE(zadne.Proved());
  EXPECT_TRUE(ano.ActiveSelf());
  EXPECT_FALSE(ne.ActiveSelf());
  // [[Gamepad], [TV, not AR]]: met on a TV outside AR mode.
  GUIZobrazSchovej& z = Prepinac({Skupina({{false, P::Gamepad}}), Skupina({{false, P::TV}, {true, P::AR}})});
  // The first group fails because no gamepad is in use. The second holds because the device is a
  // TV and AR is off, and one group that holds is enough.
  EXPECT_TRUE(z.Proved());
  // Not AppleTV holds everywhere; an empty group never does.
  GUIZobrazSchovej& apple = Prepinac({Skupina({}), Skupina({{true, P::AppleTV}})});
  EXPECT_TRUE(apple.Proved());
  // No groups at all counts as met, but a single empty group does not. This call therefore turns
  // Ano off and Ne on again.
  GUIZobrazSchovej& prazdna = Prepinac({Skupina({})});
  EXPECT_FALSE(prazdna.Proved());
  EXPECT_FALSE(ano.ActiveSelf());
  EXPECT_TRUE(ne.ActiveSelf());
}

TEST_F(ZobrazSchovejPodminkyTest, WidgetsAndStateMachinesFollowTheResult) {
  Zarizeni(eng::DeviceProfile{});
  eng::SceneObject& b = tw.Create("Tlacitko");
  eng::EnsureRectTransform(b);
  eng::Button& tlacitko = b.AddComponent<eng::Button>();
  eng::Animator& animator = tw.Create("Animace").AddComponent<eng::Animator>();
  GUIZobrazSchovej& z = Prepinac({Skupina({{false, P::TV}})});
  z.deinteraktivujNesplneno = {eng::Ref<eng::Selectable>(tlacitko)};
  z.animatorDeaktivujNesplneno = {eng::Ref<eng::Animator>(animator)};
  // The second reference is empty and has to be skipped when the list is applied.
  z.interaktivuj = {eng::Ref<eng::Selectable>(tlacitko), {}};
  z.animatorAktivuj = {eng::Ref<eng::Animator>(animator)};
  EXPECT_FALSE(z.Proved());
  EXPECT_FALSE(tlacitko.Interactable());
  EXPECT_FALSE(animator.Enabled());
  // Without conditions the same component is now met, so the next Proved must undo what the
  // not-met lists did to the button and the animator.
  z.podminky = {};
  EXPECT_TRUE(z.Proved());
  EXPECT_TRUE(tlacitko.Interactable());
  EXPECT_TRUE(animator.Enabled());
}

TEST_F(ZobrazSchovejPodminkyTest, TheEntryCountHoldsTheNotMetListsUntilItIsReached) {
  Zarizeni(eng::DeviceProfile{});
  GUIZobrazSchovej& z = Prepinac({});
  z.testujNacteni = true;
  // The key is put together from the names of the component's object and the objects in its lists,
  // so renaming one of them starts a new count.
  EXPECT_EQ(z.KlicPoctu(), "Prepinac_Ano_Ne");
  // With no conditions set, the count alone decides. Calls 1 to 4 return false, the fifth and
  // sixth return true, and the stored count goes on rising past the limit to 6.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(z.Proved()) << i;
  EXPECT_TRUE(z.Proved());
  EXPECT_TRUE(z.Proved());
  EXPECT_EQ(eng::Prefs(tw.world).GetInt("Prepinac_Ano_Ne"), 6);
  // A damaged count starts again from zero; the largest count does not wrap round.
  eng::Prefs(tw.world).SetInt("Prepinac_Ano_Ne", -40);
  // From -40 the count goes to 1, not to -39, and 1 is below the limit, so the result is false
  // again.
  EXPECT_FALSE(z.Proved());
  EXPECT_EQ(eng::Prefs(tw.world).GetInt("Prepinac_Ano_Ne"), 1);
  EXPECT_TRUE(tw.log.Contains("zaporny pocet"));
  eng::Prefs(tw.world).SetInt("Prepinac_Ano_Ne", INT_MAX);
  // Adding one to INT_MAX would overflow a signed int. The count stays at the maximum and still
  // passes the limit.
  EXPECT_TRUE(z.Proved());
  EXPECT_EQ(eng::Prefs(tw.world).GetInt("Prepinac_Ano_Ne"), INT_MAX);
}

TEST_F(ZobrazSchovejPodminkyTest, AutomaticRunsAtTheChosenMoments) {
  Zarizeni(eng::DeviceProfile{});
  eng::SceneObject& drzak = tw.Create("Drzak");
  GUIZobrazSchovej* z = nullptr;
  {
    eng::World::Batch batch(tw.world);
    z = &drzak.AddComponent<GUIZobrazSchovej>();
    z->autoProvadeni = GUIZobrazSchovej::AutoProvadeni::PriVypnuti;
    z->testujNacteni = true;
    // Here the stored count serves to tell how often the component ran. The limit of 100 is far
    // above the two expected runs, so the result stays not met.
    z->pocetNacteni = 100;
    z->zobraz = {eng::Ref<eng::SceneObject>(ano)};
  }
  tw.Step();
  // Being created, enabled and stepped adds nothing, since only switching off is chosen as the
  // moment to run.
  EXPECT_EQ(eng::Prefs(tw.world).GetInt(z->KlicPoctu()), 0);
  drzak.SetActive(false);
  drzak.SetActive(true);
  drzak.SetActive(false);
  // Two deactivations give 2; the activation between them does not count.
  EXPECT_EQ(eng::Prefs(tw.world).GetInt(z->KlicPoctu()), 2);
}

// ---- show once ---------------------------------------------------------------------------

class ZobrazJednouTest : public ::testing::Test, public PlatformaScena {
 protected:
  eng::SceneObject* hint = nullptr;
  eng::SceneObject& spolecnik = tw.Create("Spolecnik");

  GUIZobrazJednou& Hint(bool pauza = false) {
    // Several tests still change fields on the returned component before their first Step, and
    // those changes must take effect. Code that reads the settings earlier than that would break
    // them.
    eng::World::Batch batch(tw.world);
    hint = &tw.Create("Hint");
    GUIZobrazJednou& z = hint->AddComponent<GUIZobrazJednou>();
    z.zapauzuj = pauza;
    GUIZobrazJednou::PomocneObjekty p;
    // Schovej hides the companion when the hint appears; it is active again after the hint has
    // gone.
    p.priZobrazeni = GUIZobrazJednou::Zobrazeni::Schovej;
    p.objekty = {eng::Ref<eng::SceneObject>(spolecnik)};
    z.pomocneObjekty = {p};
    return z;
  }
  void Tap() {
    tw.world.Service<eng::Input>().Source().TouchDown(0, {100, 100});
    // The finger stays down for two frames before it lifts, so press and release are not squeezed
    // into one frame.
    tw.Step(2);
    tw.world.Service<eng::Input>().Source().TouchUp(0, {100, 100});
    tw.Step();
  }
};

TEST_F(ZobrazJednouTest, TheFirstLaunchShowsItATapInTheFirstTwoSecondsDoesNothingTheNextOneHides) {
  GUIZobrazJednou& z = Hint();
  tw.Step();
  EXPECT_EQ(z.VratJmenoPlayerPrefs(), "guiZobrazJednou_Hint");
  EXPECT_EQ(eng::Prefs(tw.world).GetInt("guiZobrazJednou_Hint"), 1);  // stored at once
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_FALSE(spolecnik.ActiveSelf());
  // The first tap comes about 1 s in and is ignored. After another 1.2 s the two seconds are over,
  // and the hint is still up, so the early tap was dropped and not kept for later. Only the second
  // tap hides it.
  tw.StepSeconds(1);
  Tap();
  EXPECT_TRUE(hint->ActiveSelf());
  tw.StepSeconds(1.2f);
  EXPECT_TRUE(hint->ActiveSelf());
  Tap();
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_TRUE(spolecnik.ActiveSelf());
  EXPECT_TRUE(tw.log.Contains("Schovavam: Hint"));
}

TEST_F(ZobrazJednouTest, TheNextLaunchDeactivatesItAtOnce) {
  // The mark has to be in prefs before the hint is built, as an earlier launch would have left it.
  eng::Prefs(tw.world).SetInt("guiZobrazJednou_Hint", 1);
  GUIZobrazJednou& z = Hint(true);
  tw.Step();
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_TRUE(spolecnik.ActiveSelf());  // the companions are left alone
  // A pausing hint that is not shown must not touch the time scale.
  EXPECT_FLOAT_EQ(tw.world.GetTime().timeScale, 1);
  (void)z;
}

TEST_F(ZobrazJednouTest, APausingHintPausesWhileUpAndItsRealTimeWaitsStillRun) {
  GUIZobrazJednou& z = Hint(true);
  // With interaction turned off, the automatic timer is the only way for the hint to go.
  z.schovejInterakci = false;
  z.automatickySchovej = true;
  tw.Step();
  EXPECT_FLOAT_EQ(tw.world.GetTime().timeScale, 0);
  const double herniCas = tw.world.GetTime().time;
  // The hint is up after 2.9 s and gone after 3.1 s while game time has not moved at all, so the
  // timer cannot be counting scaled time.
  tw.StepSeconds(2.9f);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_DOUBLE_EQ(tw.world.GetTime().time, herniCas);
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_FLOAT_EQ(tw.world.GetTime().timeScale, 1);
}

TEST_F(ZobrazJednouTest, AHintTakenAwayByAPanelSwitchOrADestroyGivesBackTheTimeScaleItFound) {
  struct Pripad {
    const char* jak;
    // The time scale set before the hint appears. The 0.5 case would catch a hint that always goes
    // back to 1 instead of to the value it found.
    float nalezeny;
  };
  for (Pripad c : {Pripad{"panel", 1}, Pripad{"destroy", 1}, Pripad{"panel", 0.5f}}) {
    PlatformaScena s;
    s.tw.SetTimeScale(c.nalezeny);
    eng::SceneObject& panel = s.tw.Create("Panel");
    eng::SceneObject* h = nullptr;
    {
      eng::World::Batch batch(s.tw.world);
      h = &s.tw.Create("Hint", &panel);
      h->AddComponent<GUIZobrazJednou>().zapauzuj = true;
    }
    s.tw.Step();
    EXPECT_FLOAT_EQ(s.tw.world.GetTime().timeScale, 0) << c.jak;
    // Wrapped in std::string because comparing two const char pointers would compare addresses,
    // not text.
    if (std::string(c.jak) == "panel") panel.SetActive(false);
    else s.tw.world.Destroy(h);
    s.tw.Step();
    EXPECT_FLOAT_EQ(s.tw.world.GetTime().timeScale, c.nalezeny) << c.jak;
    if (std::string(c.jak) != "panel") continue;
    // The panel comes back: the hint had its appearance and does not return unable to hide.
    panel.SetActive(true);
    s.tw.Step();
    // The panel is active again here, so an inactive result means the hint itself was switched
    // off.
    EXPECT_FALSE(h->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(s.tw.world.GetTime().timeScale, c.nalezeny);
  }
}

TEST_F(ZobrazJednouTest, APausingPanelUnderTheHintStaysPausedWhenTheHintHides) {
  tw.SetTimeScale(0);  // a pausing panel is up
  GUIZobrazJednou& z = Hint(true);
  // Lifts the initial period in which input is ignored, so the key press in the next frames can
  // hide the hint.
  z.minimalniCas = 0;
  tw.Step();
  tw.world.Service<eng::Input>().Source().KeyDown(eng::Key::Space);
  tw.Step(2);
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_FLOAT_EQ(tw.world.GetTime().timeScale, 0);
}

TEST_F(ZobrazJednouTest, CompanionsFoundByTagAndTheKeyWithSceneNameAndPostfix) {
  eng::SceneObject& hrac = tw.Create("Hrac");
  hrac.SetTag("Player");
  GUIZobrazJednou& z = Hint();
  z.jmenoSceny = true;
  z.playerPrefsPostfix = "_v2";
  // The test names no tag, so the entry's own default has to match the Player tag given to Hrac.
  z.pomocneObjekty[0].hledejPodleTagu = true;
  tw.Step();
  EXPECT_FALSE(hrac.ActiveSelf());
  EXPECT_TRUE(spolecnik.ActiveSelf());  // replaced by the tag search
  // Without an active scene the expected key has nothing in place of the scene name.
  const eng::Scene* scena = tw.world.Scenes().ActiveScene();
  EXPECT_EQ(z.VratJmenoPlayerPrefs(), "guiZobrazJednou_Hint" + (scena ? scena->Name() : std::string()) + "_v2");
}

}  // namespace
}  // namespace tabletop::test
