// The first generation's behaviour change: distance thresholds (inclusive), lost targets,
// animation variants, speeds restored on the way back, kind and point-set switches.
#include <gtest/gtest.h>

#include <set>

#include "NavScena.h"
#include "navmesh/NavMesh_Manager.h"
#include "navmesh/NavMesh_Postava.h"
#include "navmesh/NavMesh_PostavaZmenaChovani.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"

using namespace eng;
using namespace tabletop;
using tabletop::test::kVrch;
using Zmena = NavMesh_PostavaZmenaChovani;

namespace {

// Non-owning pointers into the TestWorld given to Vytvor. Each test declares the world before its
// Scena, so the world outlives them.
struct Scena {
  NavMesh_Manager* manager = nullptr;
  NavMesh_Postava* postava = nullptr;
  NavAgent* agent = nullptr;
  Animator* animator = nullptr;
  Zmena* zmena = nullptr;
};

// A standing character (its point set has one empty point: the route ends at once) with an
// animator and a change component; `nastav` edits the change before its creation.
template <class F>
Scena Vytvor(eng::test::TestWorld& t, F nastav) {
  tabletop::test::Podlaha(t);
  Scena s;
  // The batch stays open until the function returns, so creation callbacks wait until the
  // references below are wired and `nastav` has made its edits. Without it, the change component
  // would start with no character and default settings.
  World::Batch batch(t.world);
  s.manager = &t.Create("Body").AddComponent<NavMesh_Manager>();
  SceneObject& o = t.Create("Postava");
  o.GetTransform().SetPosition({0, kVrch, 0});
  s.agent = &o.AddComponent<NavAgent>();
  s.animator = &o.AddComponent<Animator>();
  // The change component is told no parameter names here, so these must match the names it uses by
  // default.
  s.animator->AddParameter("Attack", AnimatorParameterType::Trigger);
  s.animator->AddParameter("Back", AnimatorParameterType::Trigger);
  s.animator->AddParameter("Attack Sort", AnimatorParameterType::Float);
  s.postava = &o.AddComponent<NavMesh_Postava>();
  s.postava->agent.navMeshAgent = s.agent;
  s.postava->agent.rychlost = {1, 1};
  s.postava->manager.manager = s.manager;
  s.postava->animace.animator = s.animator;
  s.zmena = &o.AddComponent<Zmena>();
  s.zmena->komponenty.postava = s.postava;
  // Both ends of the range are 2, so whatever is drawn from it the factor is exactly 2. The tests
  // depend on this when they expect 2 * the original speed or halve a changed speed to get the
  // original back.
  s.zmena->rychlost.nasobic = {2, 2};
  nastav(*s.zmena);
  return s;
}

}  // namespace

TEST(NavMesh_PostavaZmenaChovani, DistanceThresholdIsInclusiveBothWays) {
  struct Pripad {
    const char* nazev;
    Zmena::PorovnaniVzdalenost porovnani;
    float vzdalenost;
    bool zapnuto;
  };
  // Each comparison is probed on both sides of 0.25. The value 0.25 itself satisfies both of them,
  // 0.26 fails "nearer than" and 0.24 fails "farther than".
  const Pripad pripady[] = {
      {"nearer than: at the threshold", Zmena::PorovnaniVzdalenost::MensiNez, 0.25f, true},
      {"nearer than: just beyond", Zmena::PorovnaniVzdalenost::MensiNez, 0.26f, false},
      {"farther than: at the threshold", Zmena::PorovnaniVzdalenost::VetsiNez, 0.25f, true},
      {"farther than: just inside", Zmena::PorovnaniVzdalenost::VetsiNez, 0.24f, false},
  };
  for (const Pripad& c : pripady) {
    SCOPED_TRACE(c.nazev);
    eng::test::TestWorld t;
    Scena s = Vytvor(t, [&](Zmena& z) {
      z.nastaveni.vzdalenost.vzdalenost = {0.25f, 0.25f};
      z.nastaveni.vzdalenost.opakovaniTestu = 0.1f;
      z.nastaveni.vzdalenost.porovnani = c.porovnani;
    });
    t.Step(3);  // the agent settles on the mesh
    // Read after settling, because the marker is placed relative to it: a shift of a few
    // millimetres from the start position would turn an exact 0.25 into a different case.
    const Vec3 p = s.postava->GetTransform().Position();
    const float puvodni = s.agent->speed;
    SceneObject& hrac = tabletop::test::Znacka(t, "Hrac", p + Vec3{c.vzdalenost, 0, 0}, "Player");
    // Half a second spans several rounds of the 0.1 s test, so the marker is measured no matter
    // when the first round falls.
    t.StepSeconds(0.5f);
    // The flag, the speed and the trigger have to agree: a change that happens shows in all three,
    // one that does not leaves all three untouched.
    EXPECT_EQ(s.zmena->VzdalenostBlizko(), c.zapnuto);
    EXPECT_FLOAT_EQ(s.agent->speed, c.zapnuto ? 2 * puvodni : puvodni);
    EXPECT_EQ(s.animator->GetTrigger("Attack"), c.zapnuto);
    (void)hrac;
  }
}

TEST(NavMesh_PostavaZmenaChovani, AWatchedObjectThatVanishesCountsAsFarAndIsFoundAgain) {
  eng::test::TestWorld t;
  Scena s = Vytvor(t, [](Zmena& z) {
    // The objects below stand 0.1 from the character, well inside 0.3, so this test turns on
    // presence alone and not on the exact threshold.
    z.nastaveni.vzdalenost.vzdalenost = {0.3f, 0.3f};
    z.nastaveni.vzdalenost.opakovaniTestu = 0.1f;
  });
  SceneObject& hrac = tabletop::test::Znacka(t, "Hrac", {0.1f, kVrch, 0}, "Player");
  t.StepSeconds(0.5f);
  // The marker exists before the first step, so the speed is never seen unchanged. By now the
  // change has doubled it, and half of it is the original value.
  const float puvodni = s.agent->speed / 2;
  // Also guards the line above: if the change had not happened, halving the speed would give a
  // wrong original.
  ASSERT_TRUE(s.zmena->VzdalenostBlizko());

  // `hrac` refers to a destroyed object from here on and must not be used again.
  t.world.Destroy(&hrac);
  t.StepSeconds(0.5f);
  EXPECT_FALSE(s.zmena->VzdalenostBlizko()) << "absent counts as far";
  EXPECT_FLOAT_EQ(s.agent->speed, puvodni);

  // A different object in a different place that shares the tag with the old one, so the component
  // can pick it up only by searching again.
  tabletop::test::Znacka(t, "Novy", {0, kVrch, 0.1f}, "Player");
  t.StepSeconds(0.8f);
  EXPECT_TRUE(s.zmena->VzdalenostBlizko()) << "the new object with the tag is watched";
}

TEST(NavMesh_PostavaZmenaChovani, VariantParameterOnlyWithSeveralStates) {
  for (int pocet : {1, 3}) {
    SCOPED_TRACE(pocet);
    eng::test::TestWorld t;
    Scena s = Vytvor(t, [&](Zmena& z) {
      // With Externe the change happens when the test calls Zmena() itself, so no distance round
      // can add a change of its own.
      z.nastaveni.testovani = Zmena::Testovani::Externe;
      z.animace.stav.pocet = pocet;
    });
    // -1 lies outside the variants 0 to 2, so a single write by the component would show up in the
    // collected set.
    s.animator->SetFloat("Attack Sort", -1);
    t.Step();
    std::set<float> hodnoty;
    // Enough draws for all three variants to turn up: if they are equally likely, the chance of
    // missing one in 40 draws is about 3 * (2/3)^40, below one in a million.
    for (int i = 0; i < 40; ++i) {
      s.zmena->Zmena();
      hodnoty.insert(s.animator->GetFloat("Attack Sort"));
    }
    EXPECT_TRUE(s.animator->GetTrigger("Attack"));
    // With one state the parameter still holds -1 after 40 changes; with three, exactly 0, 1 and 2
    // appear. The extra parentheses keep commas inside the braces from splitting the macro's
    // arguments.
    if (pocet == 1) EXPECT_EQ(hodnoty, (std::set<float>{-1}));
    else EXPECT_EQ(hodnoty, (std::set<float>{0, 1, 2}));
  }
}

TEST(NavMesh_PostavaZmenaChovani, ChangeBackWithoutTriggerStillRestoresTheSpeeds) {
  eng::test::TestWorld t;
  Scena s = Vytvor(t, [](Zmena& z) { z.nastaveni.testovani = Zmena::Testovani::Externe; });
  t.Step();
  // Taken after the first step and before any change, as the values that the way back must
  // restore.
  const float rychlost = s.agent->speed, uhlova = s.agent->angularSpeed, zrychleni = s.agent->acceleration;
  s.zmena->Zmena();
  EXPECT_FLOAT_EQ(s.agent->speed, 2 * rychlost);
  EXPECT_FLOAT_EQ(s.agent->angularSpeed, 2 * uhlova);
  EXPECT_FLOAT_EQ(s.agent->acceleration, zrychleni) << "acceleration is left alone";
  // Cleared by hand, so that the check after ZmenaZpet shows what the way back did and not what is
  // left over from Zmena.
  s.animator->ResetTrigger("Attack");

  s.zmena->ZmenaZpet();
  EXPECT_FLOAT_EQ(s.agent->speed, rychlost);
  EXPECT_FLOAT_EQ(s.agent->angularSpeed, uhlova);
  EXPECT_FALSE(s.animator->GetTrigger("Attack"));
  // The animator does have a "Back" parameter, but this test sets no trigger for the way back, so
  // the speeds return without any animation.
  EXPECT_FALSE(s.animator->GetTrigger("Back"));
}

TEST(NavMesh_PostavaZmenaChovani, SwitchesKindAndPointSetAndBack) {
  eng::test::TestWorld t;
  NavMesh_Manager* novy = nullptr;
  Scena s = Vytvor(t, [&](Zmena& z) {
    z.nastaveni.testovani = Zmena::Testovani::Externe;
    z.chovani.nove = Zmena::TypChovaniZmena::NahodneChozeni;
    z.chovani.zpet = Zmena::TypChovaniZmena::Defaultni;
    z.manager.aktivni = true;
    // `nastav` runs inside Vytvor's batch, so the new point set can still be filled in before its
    // creation callbacks.
    novy = &t.Create("Novy").AddComponent<NavMesh_Manager>();
    novy->nahodneChozeni.rozsahHledani = 0.3f;
    novy->nahodneChozeni.dalsiPoziceTyp = NavMesh_Manager::DalsiBodTyp::Cas;
    // A new point every 0.2 s keeps the random walk going through the one-second wait below, so
    // its routine is still there to be counted.
    novy->nahodneChozeni.dalsiPozice = {0.2f, 0.2f};
    z.manager.novy = novy;
  });
  t.Step(3);
  EXPECT_EQ(s.zmena->chovani.zpet, Zmena::TypChovaniZmena::Trasa) << "Defaultni becomes the current kind";
  EXPECT_EQ(s.zmena->manager.zpet.Get(), s.manager) << "the current point set is the way back";
  EXPECT_EQ(t.world.Routines().Count(), 0) << "the empty route has ended";

  // The routine count tells the two kinds apart: the empty route ends and leaves 0, the random
  // walk runs on and leaves 1.
  s.zmena->Zmena();
  t.StepSeconds(1);
  EXPECT_EQ(t.world.Routines().Count(), 1) << "random walk on the new point set runs";
  EXPECT_GT((s.agent->Destination() - Vec3{0, kVrch, 0}).Magnitude(), 0.01f);
  EXPECT_EQ(s.postava->manager.manager.Get(), s.manager) << "a switch never replaces the point set";

  s.zmena->ZmenaZpet();
  t.Step(3);
  EXPECT_EQ(t.world.Routines().Count(), 0) << "back on the empty route, which ends";
}

TEST(NavMesh_PostavaZmenaChovani, TriggerVolumeChangesOnEveryTaggedEntryAndExit) {
  eng::test::TestWorld t;
  Scena s = Vytvor(t, [](Zmena& z) { z.nastaveni.testovani = Zmena::Testovani::Trigger; });
  t.Step();
  const float puvodni = s.agent->speed;
  // Both objects stand at the same spot and differ in the tag, so the tag alone decides the
  // outcome.
  SceneObject& hrac = tabletop::test::Znacka(t, "Hrac", {0.3f, kVrch, 0}, "Player");
  SceneObject& kamen = tabletop::test::Znacka(t, "Kamen", {0.3f, kVrch, 0});
  BoxCollider& h = hrac.AddComponent<BoxCollider>();
  BoxCollider& k = kamen.AddComponent<BoxCollider>();

  // The callbacks are called directly and no step follows, so the physics simulation plays no part
  // in the result.
  s.zmena->OnTriggerEnter(k);
  EXPECT_FLOAT_EQ(s.agent->speed, puvodni) << "untagged collider: nothing";
  s.zmena->OnTriggerEnter(h);
  EXPECT_FLOAT_EQ(s.agent->speed, 2 * puvodni);
  EXPECT_TRUE(s.animator->GetTrigger("Attack"));
  s.zmena->OnTriggerExit(h);
  EXPECT_FLOAT_EQ(s.agent->speed, puvodni);
}
