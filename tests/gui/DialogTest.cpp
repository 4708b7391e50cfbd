// The dialog lifecycle on the fake clock: the grace second, timed hiding and hiding at the
// first interaction, the queue slot, immediate windows, hide-all, the OK callback, button
// navigation, and the faults around hiding (inactive windows, windows still waiting).
#include <gtest/gtest.h>

#include <string>

#include "DialogScene.h"
#include "TestWorld.h"
#include "gui/DialogZprava.h"
#include "input/DialogOvladani.h"
#include "localisation/GUILokalizaceManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"

namespace tabletop {
namespace {

using Stav = DialogOkno::Stav;
// With this step the grace second is 20 frames and the opening animation two and a half, so its
// end falls inside the third frame.
constexpr float kDt = 0.05f;

// Every test gets a new world with a dialog manager and its templates. Tests that need several
// independent runs or other templates build a second world of their own next to this one.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    scena = test::PostavDialogy(tw.world);
    manager = scena.manager;
  }

  // Passes a null through, so a refused window gives a null pointer that the test can check.
  static DialogOkno* Okno(eng::Transform* t) { return t ? t->Owner().GetComponent<DialogOkno>() : nullptr; }
  static float Meritko(const DialogOkno& o) { return o.GetTransform().LocalScale().x; }
  // Unscaled time, because dialogs have to go on while the game's time scale is 0.
  double Cas() const { return tw.world.GetTime().unscaledTime; }
  eng::InputSource& Vstup() { return tw.world.Service<eng::Input>().Source(); }
  // Steps until at least t seconds of real time have passed since the world started.
  void KrokDo(double t) {
    while (Cas() < t - 1e-6) tw.Step(1, kDt);
  }
  // Press and release fall into separate frames, so each is seen by one update. The whole tap
  // takes two steps, 0.1 s.
  void Dotyk() {
    Vstup().TouchDown(0, {5, 5});
    tw.Step(1, kDt);
    Vstup().TouchUp(0, {5, 5});
    tw.Step(1, kDt);
  }
  void Klavesa(eng::Key k) {
    Vstup().KeyDown(k);
    tw.Step(1, kDt);
    Vstup().KeyUp(k);
    tw.Step(1, kDt);
  }

  eng::test::TestWorld tw;
  test::DialogScena scena;
  DialogManager* manager = nullptr;
};

TEST_F(Dialogs, CreatesAStyledCopyUnderTheManager) {
  manager->fontVelikost = 33;
  eng::Transform* t = manager->ZobrazDialog("Ahoj", 2.0f, 0, false, {}, true, nullptr, true);
  DialogOkno* okno = Okno(t);
  ASSERT_NE(okno, nullptr);
  EXPECT_EQ(t->Owner().Name(), "DialogOkno(Clone)");
  EXPECT_EQ(t->Owner().Parent(), &manager->Owner());
  EXPECT_TRUE(t->Owner().ActiveInHierarchy());
  EXPECT_EQ(okno->dialogText->text, "Ahoj");
  // The copy's text reference must point at the copy's own child. If it still pointed at the
  // template, every message would be written there and the next copy would inherit it.
  EXPECT_NE(okno->dialogText.Get(), scena.sablona->GetComponent<DialogOkno>()->dialogText.Get());
  EXPECT_EQ(okno->dialogText->fontSize, 33);
  EXPECT_EQ(okno->dialogText->font, manager->font);
  EXPECT_FLOAT_EQ(t->Owner().GetComponent<eng::RectTransform>()->Size().x, 600);
  EXPECT_FLOAT_EQ(t->Owner().GetComponent<eng::RectTransform>()->Size().y, 300) << "default height";
  EXPECT_TRUE(okno->autoSchovej);
  EXPECT_TRUE(okno->schovejInterakci);
  EXPECT_TRUE(okno->OkamzityDialog());
  ASSERT_EQ(manager->dialogOknaSkripy.size(), 1u);
  EXPECT_EQ(manager->dialogOknaSkripy[0].Get(), okno);

  // Height 120 replaces the default of 300, which the first window got by passing 0. Here
  // interaction hiding is off and the duration is 0, so neither time nor a tap would close this
  // window.
  eng::Transform* vysoke = manager->ZobrazDialog("Vysoke", 0, 120, false, {}, false, nullptr, true);
  EXPECT_FLOAT_EQ(vysoke->Owner().GetComponent<eng::RectTransform>()->Size().y, 120);
  EXPECT_FALSE(Okno(vysoke)->autoSchovej) << "duration 0 never hides by time";

  eng::Transform* ok = manager->ZobrazOkDialog("Potvrd");
  EXPECT_EQ(Okno(ok)->dialogOKText->fontSize, 33);
  EXPECT_EQ(ok->Owner().Name(), "DialogOKOkno(Clone)");

  // A custom template serves plain windows only.
  eng::SceneObject& vlastni = test::PostavSablonu(tw.world, "Vlastni", false);
  EXPECT_EQ(manager->ZobrazDialog("v", 1, 0, false, {}, true, &vlastni.GetTransform(), true)->Owner().Name(),
            "Vlastni(Clone)");
  EXPECT_EQ(manager->ZobrazDialog("v", 1, 0, true, {}, true, &vlastni.GetTransform(), true)->Owner().Name(),
            "DialogOKOkno(Clone)");
}

TEST_F(Dialogs, OpeningAnimationTakesAnEighthOfASecond) {
  DialogOkno* okno = Okno(manager->ZobrazDialog("a"));
  EXPECT_FLOAT_EQ(Meritko(*okno), 0);
  tw.Step(1, kDt);
  // One step is 0.05 of 0.125 s, which is 0.4 of the way, and two make 0.8. The third would give
  // 1.2, so the scale has to be capped at 1.
  EXPECT_NEAR(Meritko(*okno), 0.4f, 1e-5);
  tw.Step(1, kDt);
  EXPECT_NEAR(Meritko(*okno), 0.8f, 1e-5);
  tw.Step(1, kDt);
  EXPECT_FLOAT_EQ(Meritko(*okno), 1);
  EXPECT_EQ(okno->GetStav(), Stav::Zobrazeno);
}

TEST_F(Dialogs, GraceSecondTimedHideAndHideAtInteraction) {
  struct Case {
    const char* name;
    float delka;
    double dotykV;       // a tap at this time, < 0: none
    double viditelneDo;  // still shown here
    double skrytoOd;     // closing from here on
  };
  // The time limit starts after the grace second: a duration of 2 s means closing at 1 + 2 = 3 s,
  // so the window is still shown at 2.9 and closing at 3.1. The early tap at 0.5 s changes nothing
  // about that, while the one at 1.5 s closes the window at once. In the last row 1e9 means that
  // it never closes, and the second check is left out.
  const Case cases[] = {
      {"tap in the first second does nothing", 2, 0.5, 2.8, 3.15},
      {"tap after the first second hides", 2, 1.5, 1.45, 1.65},
      {"no input: hides after duration past the grace second", 2, -1, 2.9, 3.1},
      {"duration 0 never hides by time", 0, -1, 20, 1e9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::test::TestWorld w;
    test::DialogScena s = test::PostavDialogy(w.world);
    DialogOkno* okno = Okno(s.manager->ZobrazDialog("zprava", c.delka));
    ASSERT_NE(okno, nullptr);
    const double start = w.world.GetTime().unscaledTime;
    auto krokDo = [&](double t) {
      while (w.world.GetTime().unscaledTime - start < t - 1e-6) {
        // Step times are floating point sums, so they are compared within half a step. That picks
        // exactly one frame for the tap, and the release follows after the step.
        if (c.dotykV >= 0 && std::abs(w.world.GetTime().unscaledTime - start - c.dotykV) < kDt / 2)
          w.world.Service<eng::Input>().Source().TouchDown(0, {5, 5});
        w.Step(1, kDt);
        w.world.Service<eng::Input>().Source().TouchUp(0, {5, 5});
      }
    };
    krokDo(c.viditelneDo);
    EXPECT_EQ(okno->GetStav(), Stav::Zobrazeno);
    if (c.skrytoOd < 1e8) {
      krokDo(c.skrytoOd);
      EXPECT_EQ(okno->GetStav(), Stav::Zavira);
    }
  }
}

TEST_F(Dialogs, RealTimeRunsWhileTheGameIsPaused) {
  tw.SetTimeScale(0);
  DialogOkno* okno = Okno(manager->ZobrazDialog("pauza", 1.0f));
  // Closing starts after the grace second and one second of duration, at 2 s. The remaining 0.2 s
  // are enough for the closing animation, which also has to run on real time.
  KrokDo(2.2);
  EXPECT_EQ(okno->GetStav(), Stav::Zavira);
  EXPECT_FLOAT_EQ(Meritko(*okno), 0);
}

TEST_F(Dialogs, QueuedWindowsOneAtATime) {
  // The third argument false puts a window into the queue, where only one may hold the slot at a
  // time. Calls without it, like "hned" in the next test, open at once and never touch the slot.
  DialogOkno* prvni = Okno(manager->ZobrazDialog("prvni", 1.0f, false));
  DialogOkno* druhe = Okno(manager->ZobrazDialog("druhe", 1.0f, false));
  // The raw pointer dangles once the window has been destroyed. The reference turns false at that
  // moment, so it is the one to ask later on.
  eng::Ref<DialogOkno> prvniRef = prvni;
  EXPECT_TRUE(prvni->DrziSlot());
  EXPECT_FALSE(DialogOkno::muzuDalsiDialog);
  EXPECT_EQ(druhe->GetStav(), Stav::CekaNaSlot);

  KrokDo(0.5);
  EXPECT_FLOAT_EQ(Meritko(*prvni), 1);
  EXPECT_FLOAT_EQ(Meritko(*druhe), 0) << "invisible while waiting";

  KrokDo(2.1);  // the first closes after 1 s + 1 s
  EXPECT_EQ(prvni->GetStav(), Stav::Zavira);
  // A closed window is already invisible but stays in the world for two seconds more, and its slot
  // is freed only when it goes. The next window therefore opens after about 4 s, not 2.
  KrokDo(3.9);  // and keeps the slot for 2 s after the close began
  EXPECT_TRUE(prvniRef);
  EXPECT_EQ(druhe->GetStav(), Stav::CekaNaSlot);
  KrokDo(4.2);
  EXPECT_FALSE(prvniRef) << "destroyed";
  EXPECT_EQ(druhe->GetStav(), Stav::Zobrazeno);
  EXPECT_TRUE(druhe->DrziSlot());
  EXPECT_GT(Meritko(*druhe), 0);
}

TEST_F(Dialogs, ImmediateWindowOverlapsAQueuedOne) {
  DialogOkno* fronta = Okno(manager->ZobrazDialog("fronta", 0, false));
  KrokDo(0.3);
  DialogOkno* hned = Okno(manager->ZobrazDialog("hned", 0));
  DialogOkno* hned2 = Okno(manager->ZobrazDialog("hned2", 0));
  EXPECT_EQ(hned->GetStav(), Stav::Zobrazeno);
  EXPECT_EQ(hned2->GetStav(), Stav::Zobrazeno);
  EXPECT_FALSE(hned->DrziSlot());
  KrokDo(0.6);
  EXPECT_FLOAT_EQ(Meritko(*hned), 1);
  EXPECT_FLOAT_EQ(Meritko(*fronta), 1);
  EXPECT_TRUE(fronta->DrziSlot());

  // An immediate window gives back no slot it never took.
  hned->SchovejOkno(true, false);
  // The queued window is still showing, so the slot has to remain taken. Freeing it here would let
  // the next queued window open on top of it.
  KrokDo(1.0);
  EXPECT_FALSE(DialogOkno::muzuDalsiDialog);
}

TEST_F(Dialogs, HideAllAnimatedAndAtOnce) {
  int volano = 0;
  DialogOkno* a = Okno(manager->ZobrazDialog("a", 0, false));
  DialogOkno* b = Okno(manager->ZobrazDialog("b", 0, false));
  DialogOkno* c = Okno(manager->ZobrazOkDialog("c", [&] { ++volano; }));
  // These references outlive the windows. After the two-second delay the raw pointers must no
  // longer be used, so the later checks go through the references.
  eng::Ref<DialogOkno> ra = a, rb = b, rc = c;
  KrokDo(0.5);

  manager->SchovejDialogy();
  for (DialogOkno* o : {a, b, c}) EXPECT_EQ(o->GetStav(), Stav::Zavira);
  KrokDo(0.8);
  EXPECT_FLOAT_EQ(Meritko(*a), 0);
  EXPECT_TRUE(ra && rb && rc) << "invisible until destroyed";
  // One second into the delay that began at 0.5 s. The windows must still be gone by 2.6 s; had
  // the second call restarted the delay, they would stay until 3.5 s.
  KrokDo(1.5);
  manager->SchovejDialogy();  // a second animated hide changes nothing
  EXPECT_FLOAT_EQ(Meritko(*a), 0);
  KrokDo(2.6);
  EXPECT_FALSE(ra || rb || rc);
  // Hiding everything is not an answer from the player, so the OK window's callback must not run.
  EXPECT_EQ(volano, 0);
  EXPECT_TRUE(DialogOkno::muzuDalsiDialog);

  // At once: gone by the next frame, no callbacks, the slot given back by its holder.
  DialogOkno* d = Okno(manager->ZobrazDialog("d", 0, false));
  DialogOkno* e = Okno(manager->ZobrazDialog("e", 0, false));
  DialogOkno* f = Okno(manager->ZobrazOkDialog("f", [&] { ++volano; }));
  eng::Ref<DialogOkno> rd = d, re = e, rf = f;
  tw.Step(1, kDt);
  manager->SchovejDialogyOkamzite();
  manager->SchovejDialogyOkamzite();  // again: nothing more happens
  tw.Step(2, kDt);
  EXPECT_FALSE(rd || re || rf);
  EXPECT_EQ(volano, 0);
  EXPECT_TRUE(DialogOkno::muzuDalsiDialog);
  EXPECT_TRUE(manager->ExistujiciOkna().empty());
  // Three windows from each half of the test. The list only grows, so anything that walks through
  // it has to skip destroyed entries, as ExistujiciOkna does.
  EXPECT_EQ(manager->dialogOknaSkripy.size(), 6u) << "the list is never pruned";
  manager->SchovejDialogy();  // destroyed entries are skipped
}

TEST_F(Dialogs, AnimatedHideThenAtOnceDestroysAtOnce) {
  DialogOkno* a = Okno(manager->ZobrazDialog("a", 0));
  eng::Ref<DialogOkno> ra = a;
  KrokDo(0.5);
  manager->SchovejDialogy();
  // The windows are already closing, but the second call must not be ignored for that reason. Two
  // steps are far shorter than the two-second delay, so the window can only be gone because the
  // delay was cut off.
  manager->SchovejDialogyOkamzite();
  tw.Step(2, kDt);
  EXPECT_FALSE(ra);
}

TEST_F(Dialogs, OkCallbackRunsOnceAndTheButtonCloses) {
  int volano = 0;
  DialogOkno* okno = Okno(manager->ZobrazOkDialog("ok?", [&] { ++volano; }));
  eng::Ref<DialogOkno> ref = okno;
  eng::Button* tlacitko = okno->dialogOKButton->GetComponent<eng::Button>();
  ASSERT_NE(tlacitko, nullptr);
  // Taps and keys are ignored during the first second, but this is only 0.3 s in. The window's own
  // button must not be bound by that rule.
  KrokDo(0.3);
  EXPECT_TRUE(tlacitko->Press());  // within the grace second: the button works at once
  EXPECT_EQ(volano, 1);
  EXPECT_EQ(okno->GetStav(), Stav::Zavira);
  // Another press and both ways of hiding come after the window has been answered. The second hide
  // even asks for the callback, and the count still has to stay at 1.
  tlacitko->Press();
  okno->SchovejOkno();
  okno->SchovejOkno(true, true);
  EXPECT_EQ(volano, 1);
  tw.Step(2, kDt);
  EXPECT_FALSE(ref);
}

TEST_F(Dialogs, OkWindowInputAfterTheGraceSecond) {
  struct Case {
    const char* name;
    bool konfigurace;
    int vstup;  // 0 touch, 1 Escape, 2 key A, 3 gamepad B
    bool skryto;
    int volano;
  };
  // The control configuration decides over the callback. With it, Escape, any key and gamepad B
  // all count as an answer. Without it, Escape and B still close the window but the callback stays
  // silent, and an ordinary key does nothing. A touch never answers an OK window, which leaves its
  // button for that.
  const Case cases[] = {
      {"touch does not close an OK window", true, 0, false, 0},
      {"Escape runs the callback through the key press", true, 1, true, 1},
      {"Escape without a control configuration: no callback", false, 1, true, 0},
      {"any key runs the callback", true, 2, true, 1},
      {"any key without a control configuration does nothing", false, 2, false, 0},
      {"gamepad B with a control configuration: callback", true, 3, true, 1},
      {"gamepad B without a control configuration: no callback", false, 3, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::test::TestWorld w;
    test::DialogScena s = test::PostavDialogy(w.world);
    // An empty function stands for no control configuration. One that returns false means that
    // there is a configuration but button navigation is off. The member is static and shared by
    // all worlds, so each case sets it anew.
    DialogOvladani::mamTlacitkoveOvladani = c.konfigurace ? std::function<bool()>([] { return false; }) : nullptr;
    eng::InputSource& in = w.world.Service<eng::Input>().Source();
    const int gamepad = in.AddDevice(eng::DeviceKind::Gamepad, "pad");
    in.AddDevice(eng::DeviceKind::Keyboard, "klavesnice");
    int volano = 0;
    DialogOkno* okno = Okno(s.manager->ZobrazOkDialog("ok?", [&] { ++volano; }));
    // Past the grace second, otherwise the input would be ignored and the rows that expect no
    // reaction would pass for the wrong reason.
    w.StepSeconds(1.3f, kDt);
    switch (c.vstup) {
      case 0: in.TouchDown(0, {5, 5}); break;
      case 1: in.KeyDown(eng::Key::Escape); break;
      case 2: in.KeyDown(eng::Key::A); break;
      case 3: in.GamepadButton(gamepad, eng::GamepadButton::B, true); break;
    }
    w.Step(1, kDt);
    EXPECT_EQ(okno->GetStav(), c.skryto ? Stav::Zavira : Stav::Zobrazeno);
    EXPECT_EQ(volano, c.volano);
  }
}

TEST_F(Dialogs, PlainWindowKeyAndEscape) {
  // Interaction hiding off: Escape still closes (without the callback path), a key does not.
  DialogOvladani::mamTlacitkoveOvladani = [] { return false; };
  // The false after the braces switches hiding by interaction off, and duration 0 rules out hiding
  // by time. Escape is the only way left to close the window.
  DialogOkno* okno = Okno(manager->ZobrazDialog("x", 0, 0, false, {}, false, nullptr, true));
  KrokDo(1.3);
  Klavesa(eng::Key::A);
  Dotyk();
  EXPECT_EQ(okno->GetStav(), Stav::Zobrazeno);
  Klavesa(eng::Key::Escape);
  EXPECT_EQ(okno->GetStav(), Stav::Zavira);
}

TEST_F(Dialogs, ButtonNavigationMovesTheSelectionAndGivesItBack) {
  DialogOvladani::mamTlacitkoveOvladani = [] { return true; };
  eng::SceneObject& es = tw.Create("EventSystem");
  eng::EventSystem& system = es.AddComponent<eng::EventSystem>();
  eng::SceneObject& predtim = tw.Create("Predtim");
  // Something has to be selected beforehand, because the window remembers that selection when it
  // opens and puts it back when it closes.
  system.SetSelectedGameObject(&predtim);

  // The callback does nothing but cannot be left empty: an OK window without a callback is
  // refused, and Okno would then return null.
  DialogOkno* okno = Okno(manager->ZobrazOkDialog("ok?", [] {}));
  EXPECT_EQ(system.CurrentSelectedGameObject(), okno->dialogOKButton.Get());
  tw.Step(2, kDt);
  okno->dialogOKButton->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(system.CurrentSelectedGameObject(), &predtim);

  // Off: a plain window leaves the selection alone.
  DialogOvladani::mamTlacitkoveOvladani = [] { return false; };
  Okno(manager->ZobrazOkDialog("ok?", [] {}));
  EXPECT_EQ(system.CurrentSelectedGameObject(), &predtim);
}

TEST_F(Dialogs, HiddenWhileInactiveIsStillDestroyedAndGivesBackTheSlot) {
  DialogOkno* okno = Okno(manager->ZobrazDialog("fronta", 0, false));
  DialogOkno* dalsi = Okno(manager->ZobrazDialog("dalsi", 0, false));
  eng::Ref<DialogOkno> ref = okno;
  KrokDo(0.5);
  // An inactive object runs no routines, so the usual delayed destruction could never finish. The
  // window has to be destroyed directly, which is why a single step is enough below instead of two
  // seconds.
  okno->Owner().SetActive(false);
  okno->SchovejOkno(false, false);
  tw.Step(1, kDt);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(manager->ExistujiciOkna().size() == 1u && manager->ExistujiciOkna()[0] == dalsi);
  // The freed slot is taken in the next update of the waiting window, so it needs one more step.
  tw.Step(1, kDt);
  EXPECT_TRUE(dalsi->DrziSlot()) << "the next queued window goes on";
}

TEST_F(Dialogs, DeactivatedWhileClosingIsStillDestroyed) {
  DialogOkno* okno = Okno(manager->ZobrazDialog("fronta", 0, false));
  eng::Ref<DialogOkno> ref = okno;
  KrokDo(0.5);
  okno->SchovejOkno(false, false);
  tw.Step(1, kDt);
  // Here the delay has already begun when its routine is cut off. The window has to finish its
  // removal by itself, or it would remain for good and keep the slot blocked.
  okno->Owner().SetActive(false);  // ends the destroy routine
  tw.Step(1, kDt);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(DialogOkno::muzuDalsiDialog);
}

TEST_F(Dialogs, ReactivatedWindowsTakeUpWhereTheyWere) {
  DialogOkno* zobrazene = Okno(manager->ZobrazDialog("drzi", 1.0f, false));
  DialogOkno* cekajici = Okno(manager->ZobrazDialog("ceka", 1.0f, false));
  eng::Ref<DialogOkno> ref = zobrazene;
  KrokDo(0.1);
  // Only 0.1 s in, the opening animation has not finished yet. After the return the window must
  // stand at full size at once, not stay at the scale where it was interrupted.
  manager->Owner().SetActive(false);  // the whole dialog canvas
  KrokDo(5.0);
  manager->Owner().SetActive(true);
  EXPECT_FLOAT_EQ(Meritko(*zobrazene), 1);
  // The clock starts again at the return: 5 s, plus one second of grace and one of duration, makes
  // 7 s. The window is therefore open at 6.9 and closing at 7.2, and after its two-second delay it
  // is gone by 9.3.
  KrokDo(6.9);
  EXPECT_EQ(zobrazene->GetStav(), Stav::Zobrazeno) << "a new grace second, then the duration";
  KrokDo(7.2);
  EXPECT_EQ(zobrazene->GetStav(), Stav::Zavira);
  KrokDo(9.3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(cekajici->GetStav(), Stav::Zobrazeno) << "the waiting one got the slot";
}

TEST_F(Dialogs, WaitingWindowHiddenStopsWaitingAndKeepsTheOthersSlot) {
  DialogOkno* drzi = Okno(manager->ZobrazDialog("drzi", 0, false));
  DialogOkno* ceka = Okno(manager->ZobrazDialog("ceka", 0, false));
  eng::Ref<DialogOkno> cekaRef = ceka;
  // This window never had the slot. Its removal must not free the slot for others, because the
  // first window is still on the screen.
  ceka->SchovejOkno(false, false);
  KrokDo(2.5);
  EXPECT_FALSE(cekaRef) << "destroyed after its delay";
  EXPECT_FALSE(DialogOkno::muzuDalsiDialog) << "the slot stays with the window showing";
  EXPECT_TRUE(drzi->DrziSlot());
  // The held slot is given back when its holder goes, and nobody else takes it.
  drzi->SchovejOkno(true, false);
  tw.Step(2, kDt);
  EXPECT_TRUE(DialogOkno::muzuDalsiDialog);
}

TEST_F(Dialogs, WaitingWindowHiddenNeverShows) {
  Okno(manager->ZobrazDialog("drzi", 1.0f, false));
  DialogOkno* ceka = Okno(manager->ZobrazDialog("ceka", 0, false));
  DialogOkno* treti = Okno(manager->ZobrazDialog("treti", 0, false));
  // The middle window is hidden while it waits. Its object still exists for two seconds, but it
  // must not take the slot when the first one leaves, or the third would go on waiting.
  ceka->SchovejOkno(false, false);
  KrokDo(4.5);  // the first has gone (hidden at 2 s, destroyed at 4 s)
  EXPECT_EQ(treti->GetStav(), Stav::Zobrazeno) << "the slot passed over the hidden window";
}

TEST_F(Dialogs, MissingTemplatesAndMissingCallback) {
  eng::test::TestWorld w;
  // The false builds the manager without window templates, so both calls have to log an error and
  // return null instead of copying nothing.
  test::DialogScena s = test::PostavDialogy(w.world, false);
  EXPECT_EQ(s.manager->ZobrazDialog("x"), nullptr);
  EXPECT_TRUE(w.log.Contains("<color=red>Dialog okno nebylo nastaveno!</color>"));
  EXPECT_EQ(s.manager->ZobrazOkDialog("x"), nullptr);
  EXPECT_TRUE(w.log.Contains("<color=red>Dialog ok okno nebylo nastaveno!</color>"));
  // This goes to the fixture's manager, which does have its templates, so only the empty callback
  // can be the reason for the refusal. Such a window could be closed but would never report the
  // answer.
  EXPECT_EQ(manager->ZobrazOkDialog("x", MetodaOkDialog{}), nullptr);
  EXPECT_TRUE(w.log.Contains("DialogManager: ZobrazOkDialog bez metody | x"));
  EXPECT_TRUE(manager->dialogOknaSkripy.empty());
}

TEST_F(Dialogs, ManagerAndWindowsSurviveSceneLoads) {
  tw.world.Scenes().Register("Jina", [](eng::World& w) { w.CreateObject("Neco"); });
  eng::Ref<DialogOkno> okno = Okno(manager->ZobrazDialog("x", 0));
  tw.world.Scenes().LoadScene("Jina");
  // The load is carried out during the following steps. The old scene's objects go with it, while
  // the manager, the same object as before, and its open window have to remain.
  tw.Step(2, kDt);
  EXPECT_TRUE(DialogManager::instance);
  EXPECT_EQ(DialogManager::instance.Get(), manager);
  EXPECT_TRUE(okno);
}

TEST_F(Dialogs, PlainTextShowsMarkupAsWritten) {
  const std::string vstup = "<color=red>Pepa</color> <b>x</b> a<b";
  const std::string prosty = DialogManager::ProstyText(vstup);
  const std::vector<eng::TextRun> runs = eng::ParseRichText(prosty, eng::TextStyle{});
  // A single run shows that no tag was recognised. A working bold or colour tag would have split
  // the text or changed the style.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(runs[0].color, eng::TextStyle{}.color);
  std::string bezZnaku = runs[0].text;
  // Takes this three-byte character out again wherever it was put in to break up the tags. What
  // remains must equal the input byte for byte. Text without markup, as in the last check, has to
  // come back unchanged.
  for (size_t p; (p = bezZnaku.find("\xE2\x80\x8B")) != std::string::npos;) bezZnaku.erase(p, 3);
  EXPECT_EQ(bezZnaku, vstup);
  EXPECT_EQ(DialogManager::ProstyText("bez znacek"), "bez znacek");
}

TEST_F(Dialogs, DialogZpravaShowsItsLocalisedMessage) {
  GUILokalizaceManager::soucasnyJazyk = SystemLanguage::Czech;
  eng::SceneObject& o = tw.Create("Zprava");
  GUILokalizaceText& lokalizace = o.AddComponent<GUILokalizaceText>();
  lokalizace.lokalizace = {{.lokalizovanyText = "Dekujeme!", .jazyk = {SystemLanguage::Czech}}};
  eng::Text& cil = o.AddComponent<eng::Text>();
  lokalizace.text = &cil;
  DialogZprava& zprava = o.AddComponent<DialogZprava>();
  zprava.text = "THANK YOU!";
  zprava.lokalizace = &lokalizace;
  // Validation makes the localisation component a mere source of text: it no longer runs by itself
  // and lets go of its target, so the message appears in the dialog and not in the label as well.
  zprava.OnValidate();
  EXPECT_FALSE(lokalizace.autoProved);
  EXPECT_FALSE(lokalizace.text);

  zprava.Proved();
  ASSERT_EQ(manager->ExistujiciOkna().size(), 1u);
  DialogOkno* okno = manager->ExistujiciOkna()[0];
  EXPECT_EQ(okno->dialogText->text, "Dekujeme!");
  EXPECT_FALSE(okno->autoSchovej) << "duration 0: hides only on interaction";

  // Without a localisation the plain text is used, and a duration override above 0 replaces the
  // unlimited one. The first window has no time limit and is still open, so the new one is at
  // index 1.
  zprava.lokalizace = nullptr;
  zprava.delkaTrvaniOverride = 3;
  zprava.Proved();
  EXPECT_EQ(manager->ExistujiciOkna()[1]->dialogText->text, "THANK YOU!");
  EXPECT_FLOAT_EQ(manager->ExistujiciOkna()[1]->delkaTrvaniZobrazeni, 3);
}

}  // namespace
}  // namespace tabletop
