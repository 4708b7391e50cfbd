// The second-generation character and its behaviours: route order, first index, repetitions,
// manual release, reachable random points, flight, position correction, switching and ending.
#include <gtest/gtest.h>

#include "NavScena.h"
#include "navmesh/NavMesh_ChovaniNahodneChozeni.h"
#include "navmesh/NavMesh_ChovaniTrasa.h"
#include "navmesh/NavMesh_ChovaniUtek.h"
#include "navmesh/NavMesh_Postava_V2.h"
#include "platform/render/Animator.h"

using namespace eng;
using namespace tabletop;
using tabletop::test::CileZaznam;
using tabletop::test::kVrch;
using Trasa = NavMesh_ChovaniTrasa;

namespace {

// A behaviour of a kind that the character has no handling for; the switching test uses it to show
// what happens then.
class JineChovani : public NavMesh_Chovani {};

struct Postava {
  NavMesh_Postava_V2* postava = nullptr;
  NavAgent* agent = nullptr;
};

// Creates the character for a behaviour that must already exist and be configured, because the
// character takes it up by itself. `chovani` may be null, which leaves it standing. The batch
// holds back the creation callbacks until the references are set.
Postava VytvorPostavu(eng::test::TestWorld& t, NavMesh_Chovani* chovani, Vec3 pozice = {0, kVrch, -0.3f}) {
  World::Batch batch(t.world);
  SceneObject& o = t.Create("Postava");
  o.GetTransform().SetPosition(pozice);
  Postava p;
  p.agent = &o.AddComponent<NavAgent>();
  p.postava = &o.AddComponent<NavMesh_Postava_V2>();
  p.postava->agent.navMeshAgent = p.agent;
  p.postava->agent.rychlost = {1, 1};
  p.postava->chovani.chovani = chovani;
  return p;
}

// A route over the markers, one target per marker, each left after `cas` seconds.
Trasa& VytvorTrasu(eng::test::TestWorld& t, const std::vector<SceneObject*>& znacky, float cas = 0.05f) {
  Trasa& r = t.Create("Trasa").AddComponent<Trasa>();
  // Emptied first, so that the route holds exactly the given markers and r.cil[i] belongs to
  // znacky[i]. Tests edit single targets through that index.
  r.cil.clear();
  for (SceneObject* z : znacky) {
    Trasa::CilNastaveni c;
    c.pozice.pozice.emplace_back(&z->GetTransform());
    c.dalsi.typ = Trasa::CilTypDalsi::Cas;
    c.dalsi.hodnota = {cas, cas};
    r.cil.push_back(c);
  }
  return r;
}

// Three markers whose index in `z` is the number used in the expected orders: {2, 0} would mean C,
// then A. Neighbours lie about 0.32 apart, so recorded destinations cannot be mistaken for one
// another.
struct TriZnacky {
  std::vector<SceneObject*> z;
  explicit TriZnacky(eng::test::TestWorld& t) {
    z = {&tabletop::test::Znacka(t, "A", {-0.3f, kVrch, 0.2f}), &tabletop::test::Znacka(t, "B", {0, kVrch, 0.3f}),
         &tabletop::test::Znacka(t, "C", {0.3f, kVrch, 0.2f})};
  }
};

}  // namespace

TEST(NavMesh_Postava_V2, RouteStartsAtTheChosenFirstTarget) {
  struct Pripad {
    const char* nazev;
    Trasa::CilVyber prvni;
    int index;
    std::vector<int> poradi;
  };
  // Without cycles the route runs from its first index to the end. With three targets, index 7 is
  // clamped to 2 and leaves just C, while -2 is clamped to 0 and gives the full route.
  const std::vector<Pripad> pripady = {
      {"in order", Trasa::CilVyber::Postupne, 0, {0, 1, 2}},
      {"given index clamped high", Trasa::CilVyber::Konkretni, 7, {2}},
      {"given index clamped low", Trasa::CilVyber::Konkretni, -2, {0, 1, 2}},
      {"nearest is not done: first", Trasa::CilVyber::Nejblizsi, 0, {0, 1, 2}},
  };
  for (const Pripad& c : pripady) {
    SCOPED_TRACE(c.nazev);
    eng::test::TestWorld t;
    tabletop::test::Podlaha(t);
    TriZnacky m(t);
    Trasa& r = VytvorTrasu(t, m.z);
    // Set before the character exists, since it starts on the route without a further call from
    // the test.
    r.prvni = c.prvni;
    r.indexKonkretni = c.index;
    Postava p = VytvorPostavu(t, &r);
    CileZaznam z;
    // Attached before the first step, otherwise the first target would be missing from the record.
    z.Sleduj(t, *p.agent);
    // Three targets left after 0.05 s each need about 0.15 s, so one second is ample.
    t.StepSeconds(1);
    EXPECT_EQ(Poradi(z, m.z), c.poradi);
  }
}

TEST(NavMesh_Postava_V2, RandomFirstTargetThenRepetitionsFromTheStart) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  TriZnacky m(t);
  Trasa& r = VytvorTrasu(t, m.z);
  r.prvni = Trasa::CilVyber::Konkretni;
  r.indexKonkretni = 1;
  r.cykly.aktivni = true;
  // `pocet` counts the passes added to the first one. The first pass starts at index 1 and gives
  // {1, 2}, then two full passes follow: eight targets, at 0.05 s each about 0.4 s of the 2 s
  // allowed.
  r.cykly.pocet = 2;
  int init = 0;
  // Has to fire once for the whole run, not once for each of the three passes.
  r.init.AddListener([&] { ++init; });
  Postava p = VytvorPostavu(t, &r);
  CileZaznam z;
  z.Sleduj(t, *p.agent);
  t.StepSeconds(2);
  EXPECT_EQ(Poradi(z, m.z), (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2})) << "pocet 2: three passes, later ones from 0";
  EXPECT_EQ(init, 1);
  EXPECT_EQ(t.world.Routines().Count(), 0);

  // A random first index stays inside the route.
  eng::test::TestWorld t2(7);
  tabletop::test::Podlaha(t2);
  TriZnacky m2(t2);
  Trasa& r2 = VytvorTrasu(t2, m2.z);
  r2.prvni = Trasa::CilVyber::Nahodny;
  Postava p2 = VytvorPostavu(t2, &r2);
  CileZaznam z2;
  z2.Sleduj(t2, *p2.agent);
  t2.StepSeconds(1);
  std::vector<int> poradi = Poradi(z2, m2.z);
  // Needed before back() and front(), which are undefined on an empty vector.
  ASSERT_FALSE(poradi.empty());
  // The drawn index is not fixed by the test, but the rest follows from it: the route must run on
  // to 2, so a start at 0 gives three targets, at 1 two and at 2 one.
  EXPECT_EQ(poradi.back(), 2);
  EXPECT_EQ(static_cast<int>(poradi.size()), 3 - poradi.front());
}

TEST(NavMesh_Postava_V2, SkippedTargetsAndAnEmptyRouteEnd) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  TriZnacky m(t);
  Trasa& r = VytvorTrasu(t, m.z);
  // A target drops out in two ways, by its flag or by having no position. A and B use one each, so
  // C is all that remains for both passes.
  r.cil[0].deaktivuj = true;
  r.cil[1].pozice.pozice.clear();
  r.cykly.aktivni = true;
  r.cykly.pocet = 1;
  Postava p = VytvorPostavu(t, &r);
  CileZaznam z;
  z.Sleduj(t, *p.agent);
  t.StepSeconds(1);
  EXPECT_EQ(Poradi(z, m.z), (std::vector<int>{2}));  // the same target twice: one change recorded
  EXPECT_EQ(t.world.Routines().Count(), 0);

  r.cil[2].deaktivuj = true;
  // The first run has ended, so the route is started again, now with no target left to walk to.
  p.postava->NastavChovani();
  // A cycle that has nothing to wait for must still come to an end: looping over skipped targets
  // would hang inside Step, and waiting would leave a routine behind.
  t.Step(5);
  EXPECT_EQ(t.world.Routines().Count(), 0) << "nothing to walk: cycles without walking, then ends";
  EXPECT_FALSE(p.postava->CilNastaven());
}

TEST(NavMesh_Postava_V2, ManualTargetWaitsForTheSignalAndTakesOneGivenEarly) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  TriZnacky m(t);
  Trasa& r = VytvorTrasu(t, m.z);
  // A and B wait for a signal, C keeps its 0.05 s.
  r.cil[0].dalsi.typ = Trasa::CilTypDalsi::Manualni;
  r.cil[1].dalsi.typ = Trasa::CilTypDalsi::Manualni;
  Postava p = VytvorPostavu(t, &r);
  CileZaznam z;
  z.Sleduj(t, *p.agent);
  // The stored time is still 0.05 s, yet a full second passes on A: a manual target ignores the
  // time and holds until DalsiCilManualni().
  t.StepSeconds(1);
  EXPECT_EQ(Poradi(z, m.z), (std::vector<int>{0}));
  EXPECT_TRUE(p.postava->CilNastaven());
  p.postava->DalsiCilManualni();
  t.Step(3);
  EXPECT_EQ(Poradi(z, m.z), (std::vector<int>{0, 1}));

  // Given before the second wait began... the third target follows the next signal at once.
  p.postava->DalsiCilManualni();
  t.Step(3);
  EXPECT_EQ(Poradi(z, m.z), (std::vector<int>{0, 1, 2}));
}

TEST(NavMesh_Postava_V2, RandomWalkNeverPicksAnUnreachablePoint) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t, true);
  NavMesh_ChovaniNahodneChozeni& r = t.Create("Chozeni").AddComponent<NavMesh_ChovaniNahodneChozeni>();
  // From x = 0.4 a radius of 0.7 reaches x = 1.1 and so takes in the island around 0.8. A pick
  // that ignored reachability would land there sooner or later.
  r.hledani.rozsah = 0.7f;
  r.dalsi.typ = NavMesh_ChovaniNahodneChozeni::CilTypDalsi::Cas;
  r.dalsi.hodnota = {0.1f, 0.1f};
  Postava p = VytvorPostavu(t, &r, {0.4f, kVrch, 0});
  CileZaznam z;
  z.Sleduj(t, *p.agent);
  t.StepSeconds(4);
  // At one point per 0.1 s, 4 s allow about 40 destinations. At least 15 are required so that the
  // loop below cannot pass on a handful of lucky picks.
  ASSERT_GE(z.cile.size(), 15u);
  NavSystem& nav = t.world.Service<NavSystem>();
  for (size_t i = 1; i < z.cile.size(); ++i) {
    // The limit on x rules out the island; the sample with a radius of 0.005 then demands that the
    // point lies on the mesh itself and not merely near it.
    EXPECT_LE(z.cile[i].x, 0.51f) << "destination " << i << " on the island";
    EXPECT_TRUE(nav.SamplePosition(z.cile[i], 0.005f).has_value());
  }
}

TEST(NavMesh_Postava_V2, RandomWalkAroundAnUnreachableCentreGoesToTheCentre) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t, true);
  SceneObject& stred = tabletop::test::Znacka(t, "Stred", {0.8f, kVrch, 0});
  NavMesh_ChovaniNahodneChozeni& r = t.Create("Chozeni").AddComponent<NavMesh_ChovaniNahodneChozeni>();
  // The circle covers x from 0.7 to 0.9, all beyond the gap, so no point in it can be reached from
  // the start at 0 and the centre itself is taken.
  r.hledani.rozsah = 0.1f;
  r.hledani.pozice = &stred.GetTransform();
  r.dalsi.typ = NavMesh_ChovaniNahodneChozeni::CilTypDalsi::Cas;
  // Ten seconds keep the first destination in place until it is checked.
  r.dalsi.hodnota = {10, 10};
  Postava p = VytvorPostavu(t, &r, {0, kVrch, 0});
  t.Step(3);
  EXPECT_LT((p.agent->Destination() - stred.GetTransform().Position()).Magnitude(), 1e-5f);
}

TEST(NavMesh_Postava_V2, FleesAtTheFlightDistanceAndTestsAgainBeyondIt) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  NavMesh_ChovaniUtek& u = t.Create("Utek").AddComponent<NavMesh_ChovaniUtek>();
  u.vzdalenost.utek = 0.25f;
  u.vzdalenost.opakovaniTestu = 0.5f;
  u.vzdalenost.cil = 0.02f;
  Postava p = VytvorPostavu(t, &u, {0, kVrch, 0});
  t.Step(3);
  // Read after settling, since the threat is placed at 0.25 and 0.26 from this position and a
  // small shift would blur the two.
  const Vec3 pozice = p.postava->GetTransform().Position();
  SceneObject& hrozba = tabletop::test::Znacka(t, "Hrac", pozice + Vec3{0.26f, 0, 0}, "Player");
  // More than two intervals of 0.5 s, so the distance is tested while the threat stands at 0.26.
  t.StepSeconds(1.2f);
  EXPECT_FALSE(p.postava->CilNastaven()) << "just beyond: no flight";
  EXPECT_EQ(u.objekt.objekt.Get(), &hrozba.GetTransform()) << "the threat was found by its tag";

  hrozba.GetTransform().SetPosition(pozice + Vec3{0.25f, 0, 0});
  t.Step();
  EXPECT_FALSE(p.postava->CilNastaven()) << "tested again only after opakovaniTestu";
  // One interval of 0.5 s and a small margin: wherever the last round fell, another one is due
  // within this time.
  t.StepSeconds(0.52f);
  // The destination read next means something only if a target has been set.
  ASSERT_TRUE(p.postava->CilNastaven()) << "at exactly utek: flight";
  const Vec3 bod = p.agent->Destination();
  EXPECT_GT(Vec3::Distance(bod, hrozba.GetTransform().Position()), 0.25f) << "away from the threat";
  // The flight point is also remembered as the previous point, the kind of value that BodUteku
  // takes as its third argument.
  EXPECT_EQ(p.postava->PredchoziPoint().x, bod.x);
}

TEST(NavMesh_Postava_V2, FlightPointRule) {
  // Straight away, as far again; a quarter turn when that is within 1 m of the previous point.
  Vec3 a = NavMesh_Postava_V2::BodUteku({0, 0.5f, 0}, {-2, 0, 0}, {100, 0, 100});
  // The threat is 2 to the left, so the point is 2 to the right, at the character's own height of
  // 0.5; the threat's height has no effect. The previous point is far off, so there is no turn.
  EXPECT_EQ(a, (Vec3{2, 0.5f, 0}));
  Vec3 b = NavMesh_Postava_V2::BodUteku({0, 0.5f, 0}, {-2, 0, 0}, {2.5f, 0, 0});
  // Straight away would again be (2, 0.5, 0), but that is about 0.7 from the previous point (2.5,
  // 0, 0), less than 1. The offset (2, 0) in x and z is therefore turned to (0, 2) and keeps its
  // length.
  EXPECT_EQ(b, (Vec3{0, 0.5f, 2}));
}

TEST(NavMesh_Postava_V2, PositionCorrectionReachesOneHundredMetres) {
  struct Pripad {
    float vyska;
    bool opraveno;
  };
  // One height on each side of the limit of 100.
  for (Pripad c : {Pripad{50, true}, Pripad{150, false}}) {
    SCOPED_TRACE(c.vyska);
    eng::test::TestWorld t;
    tabletop::test::Podlaha(t);
    // No behaviour is given, so nothing but the correction can move the character.
    Postava p = VytvorPostavu(t, nullptr, {0.1f, c.vyska, 0.1f});
    t.Step(2);
    // Precondition of the test: at both heights the agent starts off the mesh, so a later true
    // comes from OpravaPozice().
    ASSERT_FALSE(p.agent->IsOnNavMesh());
    p.postava->OpravaPozice();
    t.Step();
    EXPECT_EQ(p.agent->IsOnNavMesh(), c.opraveno);
    // Checks the transform as well as the agent's state: the character must really have come down
    // to the floor.
    EXPECT_EQ(p.postava->GetTransform().Position().y < 1, c.opraveno);
    EXPECT_EQ(t.log.Count("NavMeshAgent: Pozice musela byt opravena"), c.opraveno ? 1 : 0);
  }
}

TEST(NavMesh_Postava_V2, FindsItsBehaviourAndSwitchesOnlyToKnownKinds) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  TriZnacky m(t);
  // With 100 s per target the route stays on its first target throughout, so its routine can end
  // only through the switch.
  Trasa& r = VytvorTrasu(t, m.z, 100);
  r.Owner().SetTag("Chovani");
  Postava p;
  {
    // The block closes the batch before the check below, and that is when the search by tag runs.
    // The route must already carry its tag then, and the check needs no step.
    World::Batch batch(t.world);
    SceneObject& o = t.Create("Hledac");
    p.agent = &o.AddComponent<NavAgent>();
    p.postava = &o.AddComponent<NavMesh_Postava_V2>();
    p.postava->agent.navMeshAgent = p.agent;
    p.postava->chovani.hledani.typ = NavMesh_Postava_V2::TypHledani::Tag;
    p.postava->chovani.hledani.tag = "Chovani";
  }
  EXPECT_EQ(p.postava->chovani.chovani.Get(), &r);
  t.Step(3);
  EXPECT_EQ(t.world.Routines().Count(), 1);
  EXPECT_TRUE(p.postava->CilNastaven());

  JineChovani& jine = t.Create("Jine").AddComponent<JineChovani>();
  p.postava->NastavChovani(&jine);
  t.Step();
  EXPECT_EQ(t.world.Routines().Count(), 0) << "an unknown kind stops the routine and starts nothing";
  EXPECT_FALSE(p.postava->CilNastaven());
  EXPECT_EQ(p.postava->chovani.chovani.Get(), &r) << "the switch does not replace the behaviour";
}

TEST(NavMesh_Postava_V2, EndingRunsItsStepsAndBlocksLaterSwitches) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  TriZnacky m(t);
  Trasa& r = VytvorTrasu(t, m.z, 100);
  Postava p = VytvorPostavu(t, &r);
  Animator& anim = p.postava->Owner().AddComponent<Animator>();
  // No trigger name is set below, so "Smrt" has to be the name that the ending uses by default.
  anim.AddParameter("Smrt", AnimatorParameterType::Trigger);
  p.postava->animace.animator = &anim;
  p.postava->ukonceni.animator.aktivni = true;
  p.postava->ukonceni.tag = {true, "Mrtvy"};
  int metoda = 0;
  p.postava->ukonceni.metoda.AddListener([&] { ++metoda; });
  // Lets the route get going, so that there is a running walk to end.
  t.Step(3);

  // The checks that follow come without a step between them and this call, so the effects of the
  // ending must be complete when it returns.
  p.postava->UkonciPohyb();
  EXPECT_TRUE(p.postava->PohybUkoncen());
  EXPECT_FALSE(p.agent->Enabled());
  EXPECT_TRUE(anim.GetTrigger("Smrt"));
  EXPECT_EQ(p.postava->Owner().Tag(), "Mrtvy");
  EXPECT_EQ(metoda, 1);
  // Would normally start the route again; after the ending it must leave the routine count at 0.
  p.postava->NastavChovani();
  t.Step();
  EXPECT_EQ(t.world.Routines().Count(), 0);
}

TEST(NavMesh_Postava_V2, AnimationFloatReadsTheNormalisedSpeed) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  SceneObject& cil = tabletop::test::Znacka(t, "Cil", {0.1f, kVrch, 0.4f});
  Trasa& r = VytvorTrasu(t, {&cil}, 100);
  Postava p = VytvorPostavu(t, &r, {0.1f, kVrch, -0.4f});
  Animator& anim = p.postava->Owner().AddComponent<Animator>();
  anim.AddParameter("Idle Walk", AnimatorParameterType::Float);
  p.postava->animace.animator = &anim;
  p.postava->animace.aktivni = true;
  t.Step(3);
  EXPECT_NEAR(anim.GetFloat("Idle Walk"), 0, 0.2f);
  t.StepSeconds(1.2f);  // 0.8 m/s^2 brings it to 0.35 m/s in under half a second
  // Speeding up takes about 0.44 s and 0.08 of the path. By 1.2 s some 0.34 of 0.8 is covered, so
  // braking for the target has not begun.
  EXPECT_NEAR(anim.GetFloat("Idle Walk"), 1, 0.05f) << "full speed on the straight";
  t.StepSeconds(4);
  EXPECT_NEAR(anim.GetFloat("Idle Walk"), 0, 0.01f) << "standing at the target";
}

TEST(NavMesh_Postava_V2, FacingTheTargetKeepsTheLastHeadingAtTheTarget) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  SceneObject& cil = tabletop::test::Znacka(t, "Cil", {0.3f, kVrch, 0.3f});
  Trasa& r = VytvorTrasu(t, {&cil}, 100);
  Postava p;
  {
    // VytvorPostavu has a batch of its own; this outer one keeps creation waiting after it
    // returns, until the turning settings are made. Otherwise the character would be created
    // without them.
    World::Batch batch(t.world);
    p = VytvorPostavu(t, &r, {-0.2f, kVrch, -0.3f});
    p.postava->manualniOtaceni.aktivni = true;
    p.postava->manualniOtaceni.otaceni = NavMesh_Postava_V2::ManualniOtaceni::OtaceniNastaveni::NaCil;
  }
  EXPECT_FALSE(p.agent->updateRotation) << "the character turns by hand";
  Transform& tr = p.postava->GetTransform();
  t.StepSeconds(0.6f);
  // Height is dropped from the direction below, because the character turns about the vertical
  // axis alone.
  const Vec3 k = (cil.GetTransform().Position() - tr.Position());
  EXPECT_LT(Vec3::Angle(tr.Forward(), Vec3{k.x, 0, k.z}), 3.0f) << "faces the target while walking";
  t.StepSeconds(5);
  // The rule tested next holds within 0.1 of the target, so the character must have got that close
  // first.
  ASSERT_LT(Vec3::Distance(tr.Position(), cil.GetTransform().Position()), 0.1f);
  const Quat konec = tr.Rotation();
  t.StepSeconds(0.5f);
  // Close to the target the direction to it is too short to give a steady heading, so the last one
  // is kept.
  EXPECT_LT(Quat::Angle(konec, tr.Rotation()), 1e-3f) << "no turning within 0.1 of the target";
}
