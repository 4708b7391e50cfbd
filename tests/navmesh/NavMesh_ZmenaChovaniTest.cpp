// Behaviour changes of the second generation: the change lock (also after a cancelled
// change), reachability, animation variants, the time, distance and sight triggers, and the
// perception table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavScena.h"
#include "navmesh/NavMesh_ChovaniTrasa.h"
#include "navmesh/NavMesh_Postava_V2.h"
#include "navmesh/NavMesh_ZmenaChovaniCas.h"
#include "navmesh/NavMesh_ZmenaChovaniTrigger.h"
#include "navmesh/NavMesh_ZmenaChovaniViditelnost.h"
#include "navmesh/NavMesh_ZmenaChovaniVzdalenost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"

using namespace eng;
using namespace tabletop;
using tabletop::test::kVrch;

namespace {

// Filled in by Vytvor through a reference and not returned by value: the event listeners capture
// its address to append to `udalosti`, so it has to stay in place for as long as the component can
// fire.
struct Scena {
  NavMesh_Postava_V2* postava = nullptr;
  NavAgent* agent = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> udalosti;  // "on" / "off", as the records' event lists fire
};

// A standing character on the floor (no behaviour) and a change component of type T on it,
// edited by `nastav` before its creation callbacks.
template <class T, class F>
T& Vytvor(eng::test::TestWorld& t, Scena& s, F nastav, bool ostrov = false, Vec3 pozice = {0, kVrch, 0}) {
  tabletop::test::Podlaha(t, ostrov);
  // Open until the return, so the component is created with its character, listeners and the edits
  // of `nastav` in place.
  World::Batch batch(t.world);
  SceneObject& o = t.Create("Postava");
  o.GetTransform().SetPosition(pozice);
  s.agent = &o.AddComponent<NavAgent>();
  s.animator = &o.AddComponent<Animator>();
  // Must match the component's default names, since most tests do not set any.
  for (const char* trig : {"Attack", "Idle"}) s.animator->AddParameter(trig, AnimatorParameterType::Trigger);
  s.animator->AddParameter("Attack Sort", AnimatorParameterType::Int);
  s.postava = &o.AddComponent<NavMesh_Postava_V2>();
  s.postava->agent.navMeshAgent = s.agent;
  s.postava->agent.rychlost = {1, 1};
  s.postava->animace.animator = s.animator;
  T& z = o.AddComponent<T>();
  z.komponenty.postava = s.postava;
  z.aktivni.metody.AddListener([&s] { s.udalosti.push_back("on"); });
  z.neaktivni.metody.AddListener([&s] { s.udalosti.push_back("off"); });
  // Only switching on gets a factor, and it is exactly 2. Switching back has none and returns the
  // speed to its original value.
  z.aktivni.rychlost.aktivni = true;
  z.aktivni.rychlost.nasobic = {2, 2};
  // Runs last, so a test can override anything set above.
  nastav(z);
  return z;
}

using Udalosti = std::vector<std::string>;

}  // namespace

TEST(NavMesh_ZmenaChovani, ChangesOfOneComponentRunOneAfterAnother) {
  eng::test::TestWorld t;
  Scena s;
  auto& z = Vytvor<NavMesh_ZmenaChovaniTrigger>(t, s, [](NavMesh_ZmenaChovani& z) {
    // Equal ends make the delay exactly 0.5 s, so the points in time checked below are fixed.
    z.aktivni.cas = {true, {0.5f, 0.5f}};
  });
  t.Step();
  const float rychlost = s.agent->speed;
  z.Zmena();
  // Called while the first change still waits out its delay, so this one must wait for the lock
  // instead of running at once.
  z.ZmenaZpet();
  // At 0.3 s the first change is still in its delay: no events yet, and the lock is held. At 0.6 s
  // the delay is over and both changes have run in the order of their calls.
  t.StepSeconds(0.3f);
  EXPECT_TRUE(s.udalosti.empty());
  EXPECT_FALSE(z.MuzuZmenit());
  EXPECT_FLOAT_EQ(s.agent->speed, rychlost) << "the waiting change back has not started its effects";
  t.StepSeconds(0.3f);
  EXPECT_EQ(s.udalosti, (Udalosti{"on", "off"}));
  EXPECT_FLOAT_EQ(s.agent->speed, rychlost) << "switched on (x2), then back";
  EXPECT_TRUE(z.MuzuZmenit());
}

TEST(NavMesh_ZmenaChovani, AChangeCancelledDuringItsDelayGivesTheLockBack) {
  eng::test::TestWorld t;
  Scena s;
  auto& z = Vytvor<NavMesh_ZmenaChovaniTrigger>(t, s, [](NavMesh_ZmenaChovani& z) { z.aktivni.cas = {true, {1, 1}}; });
  t.Step();
  z.Zmena();
  // Well inside the delay of 1 s, so the change holds the lock but has had no effect yet.
  t.StepSeconds(0.2f);
  ASSERT_FALSE(z.MuzuZmenit());
  z.Owner().SetActive(false);  // ends the component's routines
  z.Owner().SetActive(true);
  // The cancelled routine never reached its own end, so the lock has to be released by another
  // path. If it stayed held, the change back below would wait forever.
  EXPECT_TRUE(z.MuzuZmenit());
  z.ZmenaZpet();
  t.Step(2);
  // No "on": the cancelled change is dropped, not resumed when the object is active again.
  EXPECT_EQ(s.udalosti, (Udalosti{"off"}));
}

TEST(NavMesh_ZmenaChovani, UnreachableTargetSkipsTheWholeChange) {
  for (bool naOstrove : {true, false}) {
    SCOPED_TRACE(naOstrove ? "target on an island" : "target on the floor");
    eng::test::TestWorld t;
    Scena s;
    SceneObject* cil = nullptr;
    auto& z = Vytvor<NavMesh_ZmenaChovaniTrigger>(
        t, s,
        [&](NavMesh_ZmenaChovani& z) {
          z.aktivni.dosazitelnost.aktivni = true;
          // The target is created after the component, so it has to be found by its tag during the
          // steps below.
          z.aktivni.dosazitelnost.hledejCil.aktivni = true;
          z.aktivni.animace.animator.aktivni = true;
        },
        true);
    // The same distance test would not separate these by reachability: the first lies across the
    // gap on the island, the second on the floor where the character stands.
    cil = &tabletop::test::Znacka(t, "Cil", naOstrove ? Vec3{0.8f, kVrch, 0} : Vec3{0.3f, kVrch, 0.3f}, "Player");
    t.Step(3);
    // Makes sure that the outcome below comes from the target's reachability and not from a
    // missing target.
    ASSERT_EQ(z.aktivni.dosazitelnost.cil.Get(), &cil->GetTransform()) << "found by its tag";
    const float rychlost = s.agent->speed;
    z.Zmena();
    t.Step(2);
    // Events, trigger and speed go together: an unreachable target suppresses all three, a
    // reachable one lets all three through.
    EXPECT_EQ(s.udalosti.empty(), naOstrove);
    EXPECT_EQ(s.animator->GetTrigger("Attack"), !naOstrove);
    EXPECT_FLOAT_EQ(s.agent->speed, naOstrove ? rychlost : 2 * rychlost);
  }
}

TEST(NavMesh_ZmenaChovani, VariantIsSetAndTheOtherTriggerResetBeforeTheTrigger) {
  eng::test::TestWorld t;
  Scena s;
  auto& z = Vytvor<NavMesh_ZmenaChovaniTrigger>(t, s, [](NavMesh_ZmenaChovani& z) {
    z.aktivni.animace.animator.aktivni = true;
    z.aktivni.animace.animator.varianty.aktivni = true;
    // Names the trigger of the way back, so that switching on knows which one to reset.
    z.neaktivni.animace.animator.trigger = "Idle";
  });
  t.Step();
  std::vector<int> videno(2, 0);
  for (int i = 0; i < 20; ++i) {
    // Both values are put back in each round: "Idle" so that there is something to reset, and -1
    // so that a variant left unwritten is noticed.
    s.animator->SetTrigger("Idle");
    s.animator->SetInteger("Attack Sort", -1);
    z.Zmena();
    t.Step();
    const int v = s.animator->GetInteger("Attack Sort");
    // Must stop the test before the index below: -1 cast to size_t would reach far outside the
    // vector.
    ASSERT_TRUE(v == 0 || v == 1) << v;
    ++videno[static_cast<size_t>(v)];
    EXPECT_FALSE(s.animator->GetTrigger("Idle")) << "the switching-back trigger is reset";
    EXPECT_TRUE(s.animator->GetTrigger("Attack"));
  }
  // With two equally likely variants, the chance that 20 draws miss one of them is 2 * (1/2)^20,
  // about two in a million.
  EXPECT_GT(videno[0], 0);
  EXPECT_GT(videno[1], 0);
}

TEST(NavMesh_ZmenaChovani, TimeTriggerNeedsTheCounterBelowTheReturnTime) {
  struct Pripad {
    const char* nazev;
    bool zpetAktivni;
    Vec2 zpetCas;
    bool cykluj;
    Udalosti po3s;
  };
  // A change on needs the counter at 0.5 or more and still below the return time. With a return
  // time of 0 no counter value qualifies. With 1 it goes on at 0.5 and off at 1; cycling starts
  // the counter anew, which gives pairs at 0.5/1, 1.5/2 and 2.5/3.
  const Pripad pripady[] = {
      {"return time left at zero: never", false, {0, 0}, false, {}},
      {"on at 0.5, back at 1", true, {1, 1}, false, {"on", "off"}},
      {"cycling: again and again", true, {1, 1}, true, {"on", "off", "on", "off", "on", "off"}},
  };
  for (const Pripad& c : pripady) {
    SCOPED_TRACE(c.nazev);
    eng::test::TestWorld t;
    Scena s;
    Vytvor<NavMesh_ZmenaChovaniCas>(t, s, [&](NavMesh_ZmenaChovaniCas& z) {
      z.nastaveni.aktivni = {true, {0.5f, 0.5f}};
      z.nastaveni.neaktivni = {c.zpetAktivni, c.zpetCas};
      z.nastaveni.cykluj = c.cykluj;
    });
    // The extra 0.05 s makes sure that the last switch back, due at 3 s, falls inside the run.
    t.StepSeconds(3.05f);
    EXPECT_EQ(s.udalosti, c.po3s);
  }
}

TEST(NavMesh_ZmenaChovani, DistanceTriggerThresholdIsInclusive) {
  eng::test::TestWorld t;
  Scena s;
  auto& z = Vytvor<NavMesh_ZmenaChovaniVzdalenost>(t, s, [](NavMesh_ZmenaChovaniVzdalenost& z) {
    z.nastaveni.vzdalenost = {0.25f, 0.25f};
    z.nastaveni.opakovaniTestu = 0.1f;
  });
  t.Step(3);
  // Taken after settling, since the test at exactly 0.25 leaves no room for a shifted position.
  const Vec3 p = s.postava->GetTransform().Position();
  SceneObject& hrac = tabletop::test::Znacka(t, "Hrac", p + Vec3{0.25f, 0, 0}, "Player");
  t.StepSeconds(0.5f);
  EXPECT_TRUE(z.Blizko()) << "at exactly the threshold: on";
  hrac.GetTransform().SetPosition(p + Vec3{0.26f, 0, 0});
  t.StepSeconds(0.3f);
  EXPECT_FALSE(z.Blizko());
  // Several rounds of 0.1 s ran at each distance, yet each event is there once: it fires when the
  // side changes and not on each round.
  EXPECT_EQ(s.udalosti, (Udalosti{"on", "off"}));
  // Brings the object near again first, so that its destruction has a change to undo and shows up
  // as a second "off".
  hrac.GetTransform().SetPosition(p + Vec3{0.1f, 0, 0});
  t.StepSeconds(0.3f);
  t.world.Destroy(&hrac);
  t.StepSeconds(0.5f);
  EXPECT_EQ(s.udalosti, (Udalosti{"on", "off", "on", "off"})) << "a destroyed object counts as far";
}

TEST(NavMesh_ZmenaChovani, PerceptionTable) {
  struct Pripad {
    const char* nazev;
    bool rozhled;
    int uhel;
    bool dohled;
    bool sluch;
    float uhelHrace;  // degrees from the character's forward (0 ahead, 180 behind)
    float d;
    bool vnima;
  };
  // `uhel` is the full width of the cone: 180 reaches 90 to each side, so 89 is inside; 90 reaches
  // 45, so 30 is inside and 60 is not. Hearing makes up for a failed cone, which is why 2.5 behind
  // is noticed and 3.5 is not. The limits 3 and 10 are not set below, so they are the component's
  // own defaults.
  const Pripad pripady[] = {
      {"all off: behind, far", false, 180, false, false, 180, 100, true},
      {"cone: ahead", true, 180, false, false, 10, 1, true},
      {"cone: behind", true, 180, false, false, 180, 1, false},
      {"cone: just in front of the side line", true, 180, false, false, 89, 1, true},
      {"cone + hearing 3: behind at 2.5", true, 180, false, true, 180, 2.5f, true},
      {"cone + hearing 3: behind at 3.5", true, 180, false, true, 180, 3.5f, false},
      {"range 10: at 10", false, 180, true, false, 0, 10, true},
      {"range 10: at 10.5", false, 180, true, false, 0, 10.5f, false},
      {"narrow cone 90: 30 off", true, 90, false, false, 30, 1, true},
      {"narrow cone 90: 60 off", true, 90, false, false, 60, 1, false},
  };
  for (const Pripad& c : pripady) {
    SCOPED_TRACE(c.nazev);
    eng::test::TestWorld t;
    Scena s;
    auto& z = Vytvor<NavMesh_ZmenaChovaniViditelnost>(t, s, [&](NavMesh_ZmenaChovaniViditelnost& z) {
      z.nastaveni.rozhled = {c.rozhled, c.uhel};
      z.nastaveni.dohled.aktivni = c.dohled;
      z.nastaveni.sluch.aktivni = c.sluch;
    });
    t.Step();
    const float rad = c.uhelHrace * 3.14159265f / 180.0f;
    const Vec3 p = s.postava->GetTransform().Position();
    // Forward is +z here, so sine goes to x and cosine to z: 180 degrees puts the marker straight
    // behind, at -0.3. Its real distance stays 0.3 in all cases, because Vnimani gets the distance
    // to judge as its argument.
    tabletop::test::Znacka(t, "Hrac", p + Vec3{std::sin(rad), 0, std::cos(rad)} * 0.3f, "Player");
    EXPECT_EQ(z.Vnimani(c.d), c.vnima);
  }
  // Without a watched object the cone test fails.
  eng::test::TestWorld t;
  Scena s;
  auto& z = Vytvor<NavMesh_ZmenaChovaniViditelnost>(
      t, s, [](NavMesh_ZmenaChovaniViditelnost& z) { z.nastaveni.rozhled.aktivni = true; });
  t.Step();
  EXPECT_FALSE(z.Vnimani(1));
}

TEST(NavMesh_ZmenaChovani, SightThroughTheLineThenSearchAtTheSpotOfLoss) {
  eng::test::TestWorld t;
  Scena s;
  auto& z = Vytvor<NavMesh_ZmenaChovaniViditelnost>(t, s,
                                                    [](NavMesh_ZmenaChovaniViditelnost& z) {
                                                      z.nastaveni.opakovaniTestu = 0.1f;
                                                      // Raises the character's end of the sight line to
                                                      // the height at which the player's and the wall's
                                                      // colliders are centred.
                                                      z.nastaveni.offset.agent = {0, 0.03f, 0};
                                                      z.nastaveni.hledani.vzdalenostOdMistaZtraty = {0.05f, 0.05f};
                                                      // The time spent searching before giving up; it
                                                      // starts to count once the character is within 0.05
                                                      // of the spot of loss.
                                                      z.nastaveni.hledani.hledaniCas = {0.5f, 0.5f};
                                                    },
                                                    false, {-0.3f, kVrch, 0});
  SceneObject& hrac = tabletop::test::Znacka(t, "Hrac", {0.3f, kVrch + 0.03f, 0}, "Player");
  BoxCollider& hracCollider = hrac.AddComponent<BoxCollider>();
  hracCollider.SetSize({0.05f, 0.05f, 0.05f});
  SceneObject& zed = t.Create("Zed");
  zed.GetTransform().SetPosition({0, kVrch + 0.03f, 0});
  BoxCollider& zedCollider = zed.AddComponent<BoxCollider>();
  // Thin along the line of sight, but 0.4 wide and centred between the two, so it cuts the line
  // from x = -0.3 to 0.3.
  zedCollider.SetSize({0.02f, 0.1f, 0.4f});
  t.StepSeconds(0.5f);
  EXPECT_EQ(z.Stav(), NavMesh_ZmenaChovaniViditelnost::Tam::Nerozhodnuto) << "the wall hides him";

  // Opens the line without moving anything, so the sighting can come from nothing but the free
  // view.
  zedCollider.SetEnabled(false);
  t.StepSeconds(0.3f);
  EXPECT_EQ(z.Stav(), NavMesh_ZmenaChovaniViditelnost::Tam::Viden);
  EXPECT_EQ(s.udalosti, (Udalosti{"on"}));

  // Lost: the character walks to where he stood and searches there for 0.5 s.
  const Vec3 misto = hrac.GetTransform().Position();
  zedCollider.SetEnabled(true);
  hracCollider.SetEnabled(false);  // and out of sight wherever the character looks from
  t.StepSeconds(0.3f);
  EXPECT_EQ(z.Stav(), NavMesh_ZmenaChovaniViditelnost::Tam::Ztracen);
  // The player has not moved, so the spot of loss is his own position; the tolerance allows for
  // the agent's destination being placed on the mesh.
  EXPECT_LT(Vec3::Distance(s.agent->Destination(), misto), 0.05f);
  EXPECT_EQ(s.udalosti, (Udalosti{"on"})) << "the clock only runs near the spot";
  // Long enough for the walk of at most about 0.6 to the spot and the 0.5 s of searching there.
  t.StepSeconds(4);
  EXPECT_EQ(s.udalosti, (Udalosti{"on", "off"}));
}
