/*
 * Drives an animation sequencer, a motion component and a show/hide/fade component inside a
 * simulated world. Each test fills in public fields, steps world time by hand, then reads back
 * animator speed, position, scale, alpha, active flags or log lines. Timed work advances as the
 * world is stepped, while some effects, such as an element shown at 0 s, must be visible before
 * the next step. In the sequencer tests the component is added and its fields are filled inside
 * one World::Batch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlatformaScena.h"
#include "gui/GUIAnimaceTransform.h"
#include "gui/GUIAnimaceZobrazeni.h"
#include "gui/GUIAnimator.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {
namespace {

// An object whose state machine moves it from x 0 to x 100 over one second (one state).
eng::Animator& Vjezd(eng::test::TestWorld& tw, const char* jmeno) {
  eng::SceneObject& o = tw.Create(jmeno);
  eng::EnsureRectTransform(o);
  eng::Animator& a = o.AddComponent<eng::Animator>();
  eng::AnimatorLayer vrstva;
  eng::AnimatorState s;
  s.name = "Vjezd";
  s.length = 1;
  // With a length of 1 the position reads directly as progress: x 30 means 0.3 of the state has
  // played.
  s.sample = [](eng::SceneObject& owner, float t) { owner.GetTransform().SetLocalPosition({100 * t, 0, 0}); };
  vrstva.states.push_back(s);
  a.layers.push_back(vrstva);
  // Unscaled time lets the state advance while the time scale is 0, which the paused test relies
  // on.
  a.useUnscaledTime = true;
  return a;
}

// The two animators are built by member initialisers that use tw. This works because the
// PlatformaScena base, which holds tw, is constructed before the members.
class GUIAnimatorTest : public ::testing::Test, public PlatformaScena {
 protected:
  eng::Animator& prvni = Vjezd(tw, "Prvni");
  eng::Animator& druhy = Vjezd(tw, "Druhy");

  // Both times count from the start of the sequence, not from the previous group: with 0.5 and 1.0
  // the second group is already running at 1.1 s. The playback speeds differ, 1 and 2, so a check
  // on speed also tells which group's settings were applied.
  GUIAnimator& Intro(float casPrvni, float casDruhy, bool preskok) {
    eng::World::Batch batch(tw.world);
    GUIAnimator& a = tw.Create("Intro").AddComponent<GUIAnimator>();
    a.interakciNaKonec.aktivni = preskok;
    a.GUICasy.push_back({{eng::Ref<eng::SceneObject>(prvni.Owner())}, casPrvni, 1, {}});
    a.GUICasy.push_back({{eng::Ref<eng::SceneObject>(druhy.Owner())}, casDruhy, 2, {}});
    return a;
  }
  float X(eng::Animator& a) { return a.Owner().GetTransform().LocalPosition().x; }
};

TEST_F(GUIAnimatorTest, GroupsStartOneAfterAnotherInRealTimeEvenWhenPaused) {
  Zarizeni(eng::DeviceProfile{});
  tw.SetTimeScale(0);
  Intro(0.5f, 1.0f, false);
  tw.StepSeconds(0.4f);
  // A group that is still waiting is held by an animator speed of 0, so its x stays at 0 as well.
  EXPECT_FLOAT_EQ(prvni.speed, 0);
  EXPECT_FLOAT_EQ(X(prvni), 0);
  tw.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(prvni.speed, 1);
  EXPECT_FLOAT_EQ(druhy.speed, 0);
  tw.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(druhy.speed, 2);
  // The first group has run for about 0.6 s by now, so x is near 60; the bound of 30 leaves room
  // for the frame in which it started.
  EXPECT_GT(X(prvni), 30);
}

TEST_F(GUIAnimatorTest, AKeyBeforeTheFirstGroupJumpsToTheEndAndTheFirstGroupEndsTheChance) {
  Zarizeni(eng::DeviceProfile{});
  Konfigurace(KonfigurujJoystickyNastaveni::TypOvladani::Dotykove);
  eng::SceneObject& skupina = tw.Create("Skupina");
  skupina.SetActive(false);
  // Kept as a pointer because the component is created inside the batch scope but needed after it
  // closes.
  GUIAnimaceZobrazeni* zobrazeni = nullptr;
  {
    eng::World::Batch batch(tw.world);
    zobrazeni = &tw.Create("Zobrazeni").AddComponent<GUIAnimaceZobrazeni>();
    GUIAnimaceZobrazeni::GUIPrvkyNastaveni g;
    g.GUI = {eng::Ref<eng::SceneObject>(skupina)};
    g.zobraz = true;
    // Five seconds is far beyond the time stepped here, so if the group is active later, the jump
    // did it and not its own timer.
    g.zobrazCas = 5;
    zobrazeni->GUIPrvky = {g};
  }
  GUIAnimator& a = Intro(1, 2, true);
  // Filled after the batch has closed, so the sequencer has to pick up this list later than its
  // own creation.
  a.interakciNaKonec.GUIAnimaceZobrazeni = {eng::Ref<GUIAnimaceZobrazeni>(*zobrazeni)};
  // Starts the 5 s wait before the key press, so the jump has a pending display to finish.
  zobrazeni->Proved();
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(a.MuzuPreskocit());
  tw.world.Service<eng::Input>().Source().KeyDown(eng::Key::Space);
  tw.Step();
  EXPECT_TRUE(tw.log.Contains("GUIAnimator: Skacu na konec"));
  EXPECT_FLOAT_EQ(X(prvni), 100);
  // The second group was not due until 2 s, yet the jump brings it to its end position too.
  EXPECT_FLOAT_EQ(X(druhy), 100);
  EXPECT_TRUE(skupina.ActiveSelf());  // the listed group settled at once
  EXPECT_FALSE(a.MuzuPreskocit());

  // Enabled again with a group at 0 s: it starts at once and a tap no longer skips.
  PlatformaScena s;
  // A second scene has its own world and log. The first log already holds the jump message, so the
  // final check would fail against it.
  s.Zarizeni(eng::DeviceProfile{});
  s.Konfigurace(KonfigurujJoystickyNastaveni::TypOvladani::Dotykove);
  eng::Animator& hned = Vjezd(s.tw, "Hned");
  GUIAnimator* intro = nullptr;
  {
    eng::World::Batch batch(s.tw.world);
    intro = &s.tw.Create("Intro").AddComponent<GUIAnimator>();
    intro->interakciNaKonec.aktivni = true;
    intro->GUICasy.push_back({{eng::Ref<eng::SceneObject>(hned.Owner())}, 0, 1, {}});
  }
  s.tw.Step();
  EXPECT_FALSE(intro->MuzuPreskocit());
  s.tw.world.Service<eng::Input>().Source().TouchDown(0, {10, 10});
  s.tw.Step();
  EXPECT_FALSE(s.tw.log.Contains("Skacu na konec"));
}

TEST_F(GUIAnimatorTest, DisablingFreezesAndEnablingRestartsTheSequence) {
  Zarizeni(eng::DeviceProfile{});
  GUIAnimator& a = Intro(0, 0.5f, false);
  tw.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(prvni.speed, 1);
  a.Owner().SetActive(false);
  // Checked without a step in between: disabling stops the running animator within the SetActive
  // call.
  EXPECT_FLOAT_EQ(prvni.speed, 0);
  const float x = X(prvni);
  tw.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(prvni), x);
  a.Owner().SetActive(true);
  tw.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(prvni.speed, 1);
  // The second group is due at 0.5 s. Had the 0.5 s spent disabled counted, 0.9 s would have
  // passed and it would be running.
  EXPECT_FLOAT_EQ(druhy.speed, 0);
}

// ---- motion ------------------------------------------------------------------------------

TEST(GUIAnimaceTransformTest, DefaultsSwayOneUnitAtSixRadiansPerSecond) {
  eng::test::TestWorld tw;
  eng::SceneObject& o = tw.Create("Prvek");
  eng::RectTransform& rt = eng::EnsureRectTransform(o);
  rt.SetAnchoredPosition({10, 20});
  o.AddComponent<GUIAnimaceTransform>();
  // Starting values far outside the motion, so the first sample replaces both.
  float nejmene = 1e9f, nejvice = -1e9f;
  for (int i = 0; i < 120; ++i) {
    tw.Step();
    nejmene = std::min(nejmene, rt.AnchoredPosition().x);
    nejvice = std::max(nejvice, rt.AnchoredPosition().x);
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, 20);
    const float t = static_cast<float>(tw.world.GetTime().time);
    // The phase is the world time itself, and the sway is added to the starting x of 10. Six
    // radians per second gives a period of about 1.05 s, and the steps must cover three quarters
    // of it to meet both extremes, 11 and then 9.
    EXPECT_NEAR(rt.AnchoredPosition().x, 10 + std::sin(6 * t), 1e-4f);
  }
  EXPECT_NEAR(nejmene, 9, 0.01f);
  EXPECT_NEAR(nejvice, 11, 0.01f);
}

TEST(GUIAnimaceTransformTest, PulseCurvesAndHoldingWhileInactive) {
  eng::test::TestWorld tw;
  eng::SceneObject& o = tw.Create("Prvek");
  eng::EnsureRectTransform(o);
  GUIAnimaceTransform& a = o.AddComponent<GUIAnimaceTransform>();
  a.typAnimace = GUIAnimaceTransform::TypAnimace::Scale;
  a.rozsahAnimace = 0.1f;
  a.vratScale = true;
  tw.Step(10);
  EXPECT_NE(o.GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, o.GetTransform().LocalScale().y);
  // With vratScale set, switching off puts the scale back to 1 instead of leaving the pulse where
  // it stopped.
  a.Aktivni(false);
  tw.Step();
  EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 1);

  // Two curves, real time, looping over the longer one; a curve without keys reads 0.
  eng::SceneObject& k = tw.Create("Krivky");
  eng::RectTransform& krt = eng::EnsureRectTransform(k);
  GUIAnimaceTransform& c = k.AddComponent<GUIAnimaceTransform>();
  c.typAnimace = GUIAnimaceTransform::TypAnimace::Krivky;
  c.unscaledTime = true;
  c.rychlostAnimace = 1;
  c.rozsahAnimace = 10;
  c.krivkaX = eng::Curve::Linear(0, 0, 1, 1);
  tw.SetTimeScale(0);
  tw.Step(1, 0.25f);  // Start
  tw.Step(1, 0.25f);
  // Both quarter-second steps count: the curve reads 0.5 at 0.5 s, and the range of 10 turns that
  // into 5.
  EXPECT_NEAR(krt.AnchoredPosition().x, 5, 1e-3f);
  EXPECT_FLOAT_EQ(krt.AnchoredPosition().y, 0);
  tw.Step(2, 0.25f);  // reaches the end: wraps to 0
  EXPECT_NEAR(krt.AnchoredPosition().x, 0, 1e-3f);
}

// ---- shown, hidden, faded ------------------------------------------------------------------

class GUIAnimaceZobrazeniTest : public ::testing::Test {
 protected:
  eng::test::TestWorld tw;
  eng::SceneObject& Prvek(const char* jmeno, bool aktivni = true) {
    eng::SceneObject& o = tw.Create(jmeno);
    eng::EnsureRectTransform(o);
    o.AddComponent<eng::Image>();
    o.SetActive(aktivni);
    return o;
  }
  // The renderer is dereferenced unchecked, so pass objects that have one, such as those built by
  // Prvek.
  static float Alfa(eng::SceneObject& o) { return o.GetComponent<eng::CanvasRenderer>()->GetAlpha(); }
  // The groups are assigned after the component is added, without a batch; tests then start them
  // explicitly with Proved().
  GUIAnimaceZobrazeni& Animace(std::vector<GUIAnimaceZobrazeni::GUIPrvkyNastaveni> skupiny) {
    GUIAnimaceZobrazeni& a = tw.Create("Animace").AddComponent<GUIAnimaceZobrazeni>();
    a.GUIPrvky = std::move(skupiny);
    return a;
  }
  // Leaves every switch at its default, so each test turns on just the behaviour it examines.
  static GUIAnimaceZobrazeni::GUIPrvkyNastaveni Skupina(eng::SceneObject& o) {
    GUIAnimaceZobrazeni::GUIPrvkyNastaveni g;
    g.GUI = {eng::Ref<eng::SceneObject>(o)};
    return g;
  }
};

TEST_F(GUIAnimaceZobrazeniTest, ShowsAtZeroInTheSameFrameAndTheEndStateFollowsTheOrderOfTimes) {
  eng::SceneObject& hned = Prvek("Hned", false);
  auto g = Skupina(hned);
  g.zobraz = true;
  Animace({g}).Proved();
  // No step lies between Proved() and this check, so a time of 0 has to act inside the call.
  EXPECT_TRUE(hned.ActiveSelf());

  struct Pripad {
    float zobrazCas, schovejCas;
    bool aktivni;
  };
  // The later of the two times decides the end state: shown at 0.5 and hidden at 2 ends hidden,
  // while hidden at 0.5 and shown at 2 ends shown.
  for (Pripad c : {Pripad{0.5f, 2, false}, Pripad{2, 0.5f, true}}) {
    eng::SceneObject& o = Prvek("Prvek");
    auto s = Skupina(o);
    s.zobraz = s.schovej = true;
    s.zobrazCas = c.zobrazCas;
    s.schovejCas = c.schovejCas;
    eng::SceneObject& druhy = Prvek("Druhy", false);
    auto d = Skupina(druhy);
    d.zobraz = true;
    d.zobrazCas = 9;
    GUIAnimaceZobrazeni& a = Animace({s, d});
    a.Proved();
    a.ProvadeniNaKonec();
    EXPECT_EQ(o.ActiveSelf(), c.aktivni);
    EXPECT_FALSE(druhy.ActiveSelf());  // only the first such group is settled
    tw.StepSeconds(3);
    EXPECT_EQ(o.ActiveSelf(), c.aktivni);  // the routines were stopped
  }
}

TEST_F(GUIAnimaceZobrazeniTest, FadeFollowsTheCurveAndSettlesAtItsLastValue) {
  eng::SceneObject& o = Prvek("Prvek");
  auto g = Skupina(o);
  g.alfa = true;
  g.krivkaOffset = 0.5f;
  g.krivka = eng::Curve::Linear(0, 0, 2, 1);
  g.krivkaRychlost = 2;  // the curve's 2 s in 1 s
  GUIAnimaceZobrazeni& a = Animace({g});
  a.Proved();
  EXPECT_FLOAT_EQ(Alfa(o), 0);
  tw.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(Alfa(o), 0);
  tw.StepSeconds(0.6f);
  // At 1 s the offset has used up 0.5 s; the remaining 0.5 s at speed 2 is curve time 1, halfway
  // along, hence 0.5.
  EXPECT_NEAR(Alfa(o), 0.5f, 0.05f);
  tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(Alfa(o), 1);
  // Runs the fade again and cuts it short inside the 0.5 s offset, so the final 1 must come from
  // the jump to the end.
  a.Proved();
  tw.Step();
  a.ProvadeniNaKonec();
  tw.Step();
  EXPECT_FLOAT_EQ(Alfa(o), 1);
}

TEST_F(GUIAnimaceZobrazeniTest, AnEmptyCurveOrNoSpeedNeitherCrashesNorProgresses) {
  eng::SceneObject& prazdna = Prvek("Prazdna");
  eng::SceneObject& stoji = Prvek("Stoji");
  auto p = Skupina(prazdna);
  // A curve without keys has no length to loop over or to pick a random start from, so both
  // options are combined here; alpha stays 0.
  p.alfa = p.krivkaCykluj = p.krivkaNahodnyZacatek = true;
  auto s = Skupina(stoji);
  s.alfa = s.krivkaNahodnyZacatek = true;
  s.krivka = eng::Curve::Linear(0, 0.3f, 1, 1);
  // With no speed the fade rests on the curve's first value, 0.3, even though a random start is
  // requested.
  s.krivkaRychlost = 0;
  GUIAnimaceZobrazeni& a = Animace({p, s});
  a.Proved();
  tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(Alfa(prazdna), 0);
  EXPECT_FLOAT_EQ(Alfa(stoji), 0.3f);
  a.ProvadeniNaKonec();
  tw.Step();
  EXPECT_FLOAT_EQ(Alfa(prazdna), 0);
  // The jump settles this fade although it is the second group, unlike the waiting second group in
  // the show and hide test.
  EXPECT_FLOAT_EQ(Alfa(stoji), 1);
}

TEST_F(GUIAnimaceZobrazeniTest, RandomStartsDesynchroniseLoopingFades) {
  std::vector<eng::SceneObject*> prvky;
  std::vector<GUIAnimaceZobrazeni::GUIPrvkyNastaveni> skupiny;
  for (int i = 0; i < 4; ++i) {
    prvky.push_back(&Prvek("Prvek"));
    auto g = Skupina(*prvky.back());
    g.alfa = g.krivkaCykluj = g.krivkaNahodnyZacatek = true;
    g.krivka = eng::Curve::Linear(0, 0, 1, 1);
    skupiny.push_back(g);
  }
  Animace(skupiny).Proved();
  tw.Step(3);
  int ruzne = 0;
  for (size_t i = 1; i < prvky.size(); ++i)
    if (std::abs(Alfa(*prvky[i]) - Alfa(*prvky[0])) > 0.02f) ++ruzne;
  // Without random starts all four alphas would be equal. One differing pair is enough, since
  // random starts may happen to lie close together.
  EXPECT_GT(ruzne, 0);
  tw.StepSeconds(3);  // still looping, still inside [0, 1]
  for (eng::SceneObject* o : prvky) {
    EXPECT_GE(Alfa(*o), 0);
    EXPECT_LE(Alfa(*o), 1);
  }
}

}  // namespace
}  // namespace tabletop::test
