/*
 * Runs SubPanel_ZobrazSchovej, a component that shows and hides panels by fading, delayed
 * activation or sliding, and checks which clock each effect follows. Each test makes panels, hands
 * their entries to Skupina, which creates the component in a chosen starting state, then calls
 * Proved and steps frames by hand. A time scale of zero separates the effects that run in real
 * time from the slide, which has to stand still. The last test turns on idle hiding and feeds
 * simulated input to bring the panel back.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "gui/SubPanel_ZobrazSchovej.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {
namespace {

using Entry = SubPanel_ZobrazSchovej::PanelNastaveni;

class ZobrazSchovejTest : public ::testing::Test {
 protected:
  eng::test::TestWorld tw;

  // A sub-panel root with one image child (its canvas renderer is what fades).
  eng::SceneObject& Panel(const char* jmeno, bool sObrazkem = true) {
    eng::SceneObject& p = tw.Create(jmeno);
    eng::EnsureRectTransform(p);
    if (sObrazkem) {
      eng::SceneObject& obr = tw.Create("Obrazek", &p);
      eng::EnsureRectTransform(obr);
      obr.AddComponent<eng::Image>();
    }
    return p;
  }
  SubPanel_ZobrazSchovej& Skupina(std::vector<Entry> entries, SubPanel_ZobrazSchovej::PocatecniStav stav,
                                  bool necinnost = false) {
    // The fields are filled while the batch is open, so the starting state is already applied when
    // Skupina returns; the first test checks it with no frame stepped.
    eng::World::Batch batch(tw.world);
    SubPanel_ZobrazSchovej& z = tw.Create("Skupina").AddComponent<SubPanel_ZobrazSchovej>();
    z.panel = std::move(entries);
    z.pocatecni = stav;
    z.necinnost.aktivni = necinnost;
    return z;
  }
  // Needs a panel built with its image, since it reads the renderer of child 0. Prazdny has no
  // child and is therefore checked by its active state alone.
  static float Alfa(eng::SceneObject& panel) { return panel.Child(0)->GetComponent<eng::CanvasRenderer>()->GetAlpha(); }
};

Entry Prolinani(eng::SceneObject& p) {
  Entry e;
  e.panel = &p;
  e.viditelnost.aktivni = true;
  e.viditelnost.pruhlednost.aktivni = true;
  return e;
}

TEST_F(ZobrazSchovejTest, FadeRunsInRealTimeWhilePausedAndEveryEntryFinishesItsOwn) {
  eng::SceneObject& a = Panel("A");
  eng::SceneObject& b = Panel("B");
  eng::SceneObject& prazdny = Panel("Prazdny", false);
  SubPanel_ZobrazSchovej& z =
      Skupina({Prolinani(a), Prolinani(b), Prolinani(prazdny)}, SubPanel_ZobrazSchovej::PocatecniStav::Schovany);
  EXPECT_FALSE(a.ActiveSelf());
  tw.SetTimeScale(0);
  z.Proved();
  EXPECT_TRUE(z.SoucasnyStav());
  tw.Step(7, 0.02f);  // one frame of the zero wait, then 0.12 s of fade
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_GT(Alfa(a), 0.2f);
  EXPECT_LT(Alfa(a), 0.8f);
  // Seventeen frames of 0.02 s make 0.34 s in all, by which time both fades must have reached full
  // alpha.
  tw.Step(10, 0.02f);
  EXPECT_FLOAT_EQ(Alfa(a), 1);
  EXPECT_FLOAT_EQ(Alfa(b), 1);
  EXPECT_TRUE(prazdny.ActiveSelf());

  // Hiding fades out and deactivates, the panel without graphics included.
  z.Proved(false);
  tw.Step(20, 0.02f);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_FALSE(prazdny.ActiveSelf());
  EXPECT_FLOAT_EQ(Alfa(a), 0);
}

TEST_F(ZobrazSchovejTest, ActivationDelayIsRealTime) {
  eng::SceneObject& a = Panel("A");
  Entry e;
  e.panel = &a;
  e.viditelnost.aktivni = true;
  e.viditelnost.cas = 0.5f;
  SubPanel_ZobrazSchovej& z = Skupina({e}, SubPanel_ZobrazSchovej::PocatecniStav::Schovany);
  tw.SetTimeScale(0);
  z.Proved();
  // Twenty frames give 0.4 s, short of the 0.5 s delay; the six frames after the check bring it to
  // 0.52 s, past it.
  tw.Step(20, 0.02f);
  EXPECT_FALSE(a.ActiveSelf());
  tw.Step(6, 0.02f);
  EXPECT_TRUE(a.ActiveSelf());
}

TEST_F(ZobrazSchovejTest, SlideUsesScaledTimeAndASlideOnlyEntryAlternates) {
  eng::SceneObject& a = Panel("A");
  Entry e;
  e.panel = &a;
  e.posun.aktivni = true;
  e.posun.rychlostAnimace = 10;
  e.posun.pozice.zobrazena = {0, 0, 0};
  e.posun.pozice.schovana = {0, -300, 0};
  int metody = 0;
  e.metody.AddListener([&] { ++metody; });
  SubPanel_ZobrazSchovej& z = Skupina({e}, SubPanel_ZobrazSchovej::PocatecniStav::Schovany);
  auto* rect = a.GetComponent<eng::RectTransform>();
  EXPECT_EQ(rect->AnchoredPosition3D(), eng::Vec3(0, -300, 0));

  // Gives the world a finished frame first, because the step taken inside Proved uses the last
  // frame's time.
  tw.Step();
  tw.SetTimeScale(0);
  z.Proved();  // the first step runs at once, with the last frame's time
  const eng::Vec3 poPrvnimKroku = rect->AnchoredPosition3D();
  EXPECT_GT(poPrvnimKroku.y, -300);
  tw.Step(30);
  EXPECT_EQ(rect->AnchoredPosition3D(), poPrvnimKroku);  // paused: stands still
  tw.SetTimeScale(1);
  tw.Step(120);
  EXPECT_EQ(rect->AnchoredPosition3D(), eng::Vec3(0, 0, 0));
  EXPECT_TRUE(z.SoucasnyStav());

  z.Proved();  // the panel object stayed active, yet the entry goes back
  tw.Step(120);
  EXPECT_EQ(rect->AnchoredPosition3D(), eng::Vec3(0, -300, 0));
  EXPECT_FALSE(z.SoucasnyStav());
  EXPECT_EQ(metody, 2);
}

TEST_F(ZobrazSchovejTest, ShortSlideEndsInItsFirstStepAtTheTarget) {
  eng::SceneObject& a = Panel("A");
  Entry e;
  e.panel = &a;
  e.posun.aktivni = true;
  e.posun.pozice.zobrazena = {0.5f, 0.25f, 0};
  SubPanel_ZobrazSchovej& z = Skupina({e}, SubPanel_ZobrazSchovej::PocatecniStav::Schovany);
  tw.Step();
  // No frame is stepped between this call and the check, so the slide has to start and end inside
  // Proved and land exactly on the target.
  z.Proved();
  EXPECT_EQ(a.GetComponent<eng::RectTransform>()->AnchoredPosition3D(), eng::Vec3(0.5f, 0.25f, 0));
}

TEST_F(ZobrazSchovejTest, IdleHidingHidesAfterTheTimeAndInputBringsItBack) {
  eng::SceneObject& a = Panel("A");
  eng::SceneObject& pomocny = tw.Create("Pomocny");
  Entry e;
  e.panel = &a;
  e.viditelnost.aktivni = true;
  e.pomocne.aktivni = true;
  // Helpers in this list are inactive while the panel shows and active while it is hidden. The
  // null slot has to be skipped.
  e.pomocne.schovej = {&pomocny, nullptr};
  SubPanel_ZobrazSchovej& z = Skupina({e}, SubPanel_ZobrazSchovej::PocatecniStav::Zobrazeny, true);
  eng::InputSource& in = tw.world.Service<eng::Input>().Source();
  tw.Step();
  z.Proved(true);  // already shown: nothing
  EXPECT_TRUE(a.ActiveSelf());

  // Input while shown keeps resetting the counter.
  tw.StepSeconds(2);
  in.KeyDown(eng::Key::Space);
  tw.Step();
  in.KeyUp(eng::Key::Space);
  // The key press restarted the count, so it stands near 2 s at the next check and near 3.2 s at
  // the one after, where the panel must be gone. Without the restart it would already be past 4 s
  // here.
  tw.StepSeconds(2);
  EXPECT_TRUE(a.ActiveSelf());
  tw.StepSeconds(1.2f);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(pomocny.ActiveSelf());

  // Two moves with a frame each, so the second is a change of 20 pixels from a known position.
  in.MouseMove({100, 100});
  tw.Step();
  in.MouseMove({120, 100});
  tw.Step();
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_FALSE(pomocny.ActiveSelf());
  EXPECT_LT(z.Pocitadlo(), 0.1f);
}

}  // namespace
}  // namespace tabletop::test
