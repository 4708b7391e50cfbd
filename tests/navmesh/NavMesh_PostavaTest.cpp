// The first-generation character: point-set lookup, route passes and repetitions, skipped
// points, nearest choice with refill, auto-braking, stop at the destination, random walk on a
// real mesh, ending.
#include <gtest/gtest.h>

#include <algorithm>

#include "NavScena.h"
#include "navmesh/NavMesh_Manager.h"
#include "navmesh/NavMesh_Postava.h"
#include "platform/physics/BoxCollider.h"

using namespace eng;
using namespace tabletop;
using tabletop::test::CileZaznam;
using tabletop::test::kVrch;

namespace {

using Body = NavMesh_Manager::Body;

// Builds one route point from its candidate positions. The short default range with equal ends
// keeps the pause brief and without chance; {100, 100} is passed where the character should stay
// at a point for the whole test.
Body Bod(std::vector<Transform*> pozice, NavMesh_Manager::DalsiBodTyp typ = NavMesh_Manager::DalsiBodTyp::Cas,
         Vec2 dalsi = {0.1f, 0.1f}) {
  Body b;
  // The entry only refers to the transform. The world owns it, and some tests destroy it while the
  // route still lists it.
  for (Transform* p : pozice) b.pozice.emplace_back(p);
  b.dalsiBodTyp = typ;
  b.dalsiBod = dalsi;
  return b;
}

// Both pointers belong to the world and are valid only as long as it is.
struct Postava {
  NavMesh_Postava* postava = nullptr;
  NavAgent* agent = nullptr;
};

// A character with its agent; the point set is wired before its creation callbacks.
Postava VytvorPostavu(eng::test::TestWorld& t, NavMesh_Manager* m, Vec3 pozice = {0, kVrch, -0.3f},
                      const char* managerTag = "<off>") {
  World::Batch batch(t.world);
  SceneObject& o = t.Create("Postava");
  o.GetTransform().SetPosition(pozice);
  Postava p;
  p.agent = &o.AddComponent<NavAgent>();
  p.postava = &o.AddComponent<NavMesh_Postava>();
  p.postava->agent.navMeshAgent = p.agent;
  // Equal ends switch off the random speed factor, so walking times do not vary between
  // characters.
  p.postava->agent.rychlost = {1, 1};
  // Null leaves the search to the character, which then goes by managerTag or by scene order.
  p.postava->manager.manager = m;
  p.postava->manager.tag = managerTag;
  return p;
}

NavMesh_Manager& VytvorManager(eng::test::TestWorld& t, std::vector<Body> body, const char* name = "Body") {
  // The points are filled in before creation completes, because that is when the manager hides the
  // markers of deaktivuj points and adds tagged objects.
  World::Batch batch(t.world);
  NavMesh_Manager& m = t.Create(name).AddComponent<NavMesh_Manager>();
  m.trasa.body = std::move(body);
  return m;
}

}  // namespace

TEST(NavMesh_Postava, FindsItsPointSetByTagOrTakesTheFirstInTheScene) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  NavMesh_Manager& prvni = VytvorManager(t, {}, "Prvni");
  NavMesh_Manager& tagovany = VytvorManager(t, {}, "Tagovany");
  // The tagged set is the second one in the scene, so finding it cannot be the result of taking
  // the first.
  tagovany.Owner().SetTag("Body");

  Postava bezTagu = VytvorPostavu(t, nullptr);
  Postava sTagem = VytvorPostavu(t, nullptr, {0, kVrch, 0.3f}, "Body");
  Postava neznamyTag = VytvorPostavu(t, nullptr, {0.3f, kVrch, 0}, "Nikdo");
  EXPECT_EQ(bezTagu.postava->manager.manager.Get(), &prvni);
  EXPECT_EQ(sTagem.postava->manager.manager.Get(), &tagovany);
  EXPECT_EQ(neznamyTag.postava->manager.manager.Get(), &prvni) << "no object with the tag: first in the scene";
}

TEST(NavMesh_Postava, RandomisesTheAgentsSpeedsByOneFactorPerCharacter) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  NavMesh_Manager& m = VytvorManager(t, {});
  Postava a = VytvorPostavu(t, &m);
  // Set after creation, when the factor has already been applied, so the speed is expected to stay
  // at the default.
  a.postava->agent.rychlost = {0.9f, 1.1f};
  // Built by hand: VytvorPostavu would set the range to (1, 1) and finish the creation before it
  // could be changed.
  Postava b;
  {
    World::Batch batch(t.world);
    SceneObject& o = t.Create("B");
    b.agent = &o.AddComponent<NavAgent>();
    b.postava = &o.AddComponent<NavMesh_Postava>();
    b.postava->agent.navMeshAgent = b.agent;
    b.postava->manager.manager = &m;
  }
  NavAgent defaults;
  // Recovers the drawn factor from the speed; angular speed and acceleration must then be their
  // defaults times this same r.
  const float r = b.agent->speed / defaults.speed;
  EXPECT_GE(r, 0.9f);
  EXPECT_LE(r, 1.1f);
  EXPECT_NEAR(b.agent->angularSpeed, defaults.angularSpeed * r, 1e-3f);
  EXPECT_NEAR(b.agent->acceleration, defaults.acceleration * r, 1e-4f);
  EXPECT_FLOAT_EQ(a.agent->speed, defaults.speed) << "range (1, 1) keeps the speed";
}

TEST(NavMesh_Postava, RepeatedRouteCountsRepetitionsPerCharacter) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  SceneObject& a = tabletop::test::Znacka(t, "A", {-0.3f, kVrch, 0});
  SceneObject& b = tabletop::test::Znacka(t, "B", {0.3f, kVrch, 0});
  NavMesh_Manager& m = VytvorManager(t, {Bod({&a.GetTransform()}), Bod({&b.GetTransform()})});
  m.trasa.cyklujTrasu = true;
  // Counts repetitions after the first pass, so 1 gives A, B, A, B.
  m.trasa.pocetCyklu = 1;
  Postava p = VytvorPostavu(t, &m);
  CileZaznam z;
  z.Sleduj(t, *p.agent);

  t.StepSeconds(2);
  EXPECT_EQ(Poradi(z, {&a, &b}), (std::vector<int>{0, 1, 0, 1})) << "pocetCyklu 1: walked twice";
  EXPECT_EQ(p.postava->PocetProvedenychCyklu(), 1);

  // Starts the route again, but the one repetition is already used up, so only a single pass is
  // added: four recorded targets become six.
  p.postava->NastavChovani();
  t.StepSeconds(2);
  EXPECT_EQ(Poradi(z, {&a, &b}), (std::vector<int>{0, 1, 0, 1, 0, 1})) << "the count belongs to the character";
  EXPECT_EQ(p.postava->PocetProvedenychCyklu(), 1);
}

TEST(NavMesh_Postava, RouteSkipsHiddenEmptyAndVanishedPoints) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  SceneObject& skryta = tabletop::test::Znacka(t, "Skryta", {-0.3f, kVrch, 0});
  SceneObject& zmizela = tabletop::test::Znacka(t, "Zmizela", {0, kVrch, 0.3f});
  SceneObject& cil = tabletop::test::Znacka(t, "Cil", {0.3f, kVrch, 0});
  Body hidden = Bod({&skryta.GetTransform()});
  hidden.deaktivuj = true;
  Body gone = Bod({&zmizela.GetTransform()});
  // Three unusable points stand before the only good one, so each must be passed over without a
  // pause that outlasts the second stepped below.
  NavMesh_Manager& m = VytvorManager(t, {hidden, Bod({}), gone, Bod({&cil.GetTransform()})});
  EXPECT_FALSE(skryta.ActiveSelf()) << "a deaktivuj point hides its markers";
  // Destroyed before the character exists, so its route meets an entry whose object is already
  // gone.
  t.world.Destroy(&zmizela);
  t.Step();

  Postava p = VytvorPostavu(t, &m);
  CileZaznam z;
  z.Sleduj(t, *p.agent);
  t.StepSeconds(1);
  // Poradi numbers targets by their place in the list given to it, so 1 is cil and the hidden
  // marker's 0 must not appear.
  EXPECT_EQ(Poradi(z, {&skryta, &cil}), (std::vector<int>{1}));
  EXPECT_TRUE(m.trasa.body[2].pozice.empty()) << "the vanished entry is removed";
  EXPECT_EQ(t.world.Routines().Count(), 0) << "the route ended instead of waiting";
}

TEST(NavMesh_Postava, NearestChoiceRefillsFromTheTagAndSkipsInThatPass) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  // The character starts at z = -0.3, so this point is 0.2 away and the other 0.7.
  SceneObject& blizko = tabletop::test::Znacka(t, "Blizko", {0, kVrch, -0.1f}, "Cil");
  SceneObject& daleko = tabletop::test::Znacka(t, "Daleko", {0, kVrch, 0.4f}, "Cil");
  Body b = Bod({});
  b.vyberPozice = NavMesh_Manager::VyberPozice::Nejblizsi;
  b.poziceTag = "Cil";
  NavMesh_Manager& m = VytvorManager(t, {b});
  ASSERT_EQ(m.trasa.body[0].pozice.size(), 2u) << "tagged objects appended on creation";
  // Repetition keeps the route running after both targets are gone, which the later refill depends
  // on.
  m.trasa.cyklujTrasu = true;
  Postava p = VytvorPostavu(t, &m);
  CileZaznam z;
  z.Sleduj(t, *p.agent);
  t.StepSeconds(0.5f);
  EXPECT_EQ(Poradi(z, {&blizko, &daleko}), (std::vector<int>{0}));

  t.world.Destroy(&blizko);
  t.world.Destroy(&daleko);
  // Gives the running route time to drop both dead entries. With no tagged object left, the list
  // stays empty.
  t.StepSeconds(1);
  EXPECT_TRUE(m.trasa.body[0].pozice.empty());
  // Carries the same tag, so the route that is already running finds it without a new manager or a
  // restart.
  SceneObject& novy = tabletop::test::Znacka(t, "Novy", {0.3f, kVrch, 0.3f}, "Cil");
  t.StepSeconds(1);
  ASSERT_EQ(m.trasa.body[0].pozice.size(), 1u);
  EXPECT_EQ(Poradi(z, {&novy}), (std::vector<int>{0})) << "refilled, then walked in the next pass";
}

TEST(NavMesh_Postava, IntelligentAutoBrakingFollowsTheRoute) {
  struct Pripad {
    const char* nazev;
    bool cykluj;
    bool stejnyCil;
    bool ocekavano;
  };
  // Braking is wanted when the character will come to rest: at the end of a single pass, or when
  // the next target equals the present one.
  const Pripad pripady[] = {
      {"single pass brakes", false, false, true},
      {"repeated route rolls through", true, false, false},
      {"repeated route brakes for the same target twice", true, true, true},
  };
  for (const Pripad& c : pripady) {
    SCOPED_TRACE(c.nazev);
    eng::test::TestWorld t;
    tabletop::test::Podlaha(t);
    SceneObject& a = tabletop::test::Znacka(t, "A", {-0.3f, kVrch, 0});
    SceneObject& b = tabletop::test::Znacka(t, "B", {0.3f, kVrch, 0});
    NavMesh_Manager& m =
        VytvorManager(t, {Bod({&a.GetTransform()}), Bod({c.stejnyCil ? &a.GetTransform() : &b.GetTransform()})});
    m.trasa.cyklujTrasu = c.cykluj;
    m.trasa.pocetCyklu = -1;  // one pass either way
    Postava p = VytvorPostavu(t, &m);
    // Starts from the opposite value, so the check passes only if the character sets the switch
    // itself.
    p.agent->autoBraking = !c.ocekavano;
    t.StepSeconds(1);
    EXPECT_EQ(p.agent->autoBraking, c.ocekavano);
  }
}

TEST(NavMesh_Postava, StopsNearItsDestinationAndGoesOnForAFartherOne) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  SceneObject& a = tabletop::test::Znacka(t, "A", {0, kVrch, 0.3f});
  // The wait of 100 keeps the route from handing out another destination while the stop is being
  // watched.
  NavMesh_Manager& m = VytvorManager(t, {Bod({&a.GetTransform()}, NavMesh_Manager::DalsiBodTyp::Cas, {100, 100})});
  Postava p = VytvorPostavu(t, &m);
  p.postava->agent.stopAgentVCili = true;
  t.Step(3);
  EXPECT_FALSE(p.agent->isStopped);
  // Limits the loop to 600 frames, so a character that does not stop fails the check below instead
  // of hanging the test.
  int snimky = 0;
  while (!p.agent->isStopped && snimky++ < 600) t.Step();
  ASSERT_TRUE(p.agent->isStopped);
  // Together with the next check this places the stop between 0.05 and 0.1 from the destination.
  EXPECT_LE(p.agent->RemainingDistance(), 0.1f);
  EXPECT_GT(p.agent->RemainingDistance(), 0.05f) << "stopped short of the end, not at it";

  // Given straight to the agent, past the route, so the character has to notice the longer
  // distance by itself and release the stop.
  p.agent->SetDestination({0, kVrch, -0.4f});
  t.Step(2);
  EXPECT_FALSE(p.agent->isStopped);
  const Vec3 pred = p.agent->GetTransform().Position();
  t.StepSeconds(1.5f);  // it brakes out of its old heading first
  EXPECT_LT(p.agent->GetTransform().Position().z, pred.z - 0.1f) << "moving to the new destination";
}

TEST(NavMesh_Postava, RandomWalkPicksPointsOnTheMesh) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  NavMesh_Manager& m = VytvorManager(t, {});
  // Switched before the character is created, since its behaviour starts with its creation.
  m.typChovani = NavMesh_Manager::TypChovani::NahodneChozeni;
  m.nahodneChozeni.rozsahHledani = 0.4f;
  m.nahodneChozeni.dalsiPoziceTyp = NavMesh_Manager::DalsiBodTyp::Cas;
  m.nahodneChozeni.dalsiPozice = {0.2f, 0.2f};
  Postava p = VytvorPostavu(t, &m, {0, kVrch, 0});
  CileZaznam z;
  z.Sleduj(t, *p.agent);
  t.StepSeconds(3);
  // A pick every 0.2 s gives at most about 15 in 3 s; six leaves ample room and still shows
  // repeated picking.
  ASSERT_GE(z.cile.size(), 6u);
  NavSystem& nav = t.world.Service<NavSystem>();
  for (size_t i = 1; i < z.cile.size(); ++i) {
    Vec3 c = z.cile[i];
    // The tolerance of 0.005 is small, so a point merely near the mesh does not pass.
    EXPECT_TRUE(nav.SamplePosition(c, 0.005f).has_value()) << "destination " << i << " lies on the mesh";
    EXPECT_LE(std::max(std::abs(c.x), std::abs(c.z)), 0.5f);
  }
}

TEST(NavMesh_Postava, EndingSwitchesEverythingOffForGood) {
  eng::test::TestWorld t;
  tabletop::test::Podlaha(t);
  SceneObject& a = tabletop::test::Znacka(t, "A", {0.3f, kVrch, 0});
  // The long wait keeps the route's routine alive, which gives the count of 1 that the ending then
  // has to bring to 0.
  NavMesh_Manager& m = VytvorManager(t, {Bod({&a.GetTransform()}, NavMesh_Manager::DalsiBodTyp::Cas, {100, 100})});
  Postava p = VytvorPostavu(t, &m);
  BoxCollider& box = p.postava->Owner().AddComponent<BoxCollider>();
  // The collider is added after creation, so it is entered by hand in the list that the ending
  // switches off.
  p.postava->ukonceni.collider.emplace_back(&box);
  p.postava->ukonceni.zmenTagPoUkonceni = true;
  p.postava->ukonceni.novyTagPoUkonceni = "Mrtvy";
  t.Step(5);
  ASSERT_EQ(t.world.Routines().Count(), 1);

  p.postava->UkonciPohyb();
  EXPECT_TRUE(p.postava->PohybUkoncen());
  EXPECT_FALSE(p.agent->Enabled());
  EXPECT_FALSE(box.Enabled());
  EXPECT_EQ(p.postava->Owner().Tag(), "Mrtvy");
  // The routine count is read after one more step, which lets the ended routine leave the list.
  t.Step();
  EXPECT_EQ(t.world.Routines().Count(), 0);

  // The same method restarts a finished route in the repetition test, but after UkonciPohyb it
  // must not start a routine.
  p.postava->NastavChovani(NavMesh_Manager::TypChovani::NahodneChozeni);
  t.Step();
  EXPECT_EQ(t.world.Routines().Count(), 0) << "a switch after the end does nothing";
}
