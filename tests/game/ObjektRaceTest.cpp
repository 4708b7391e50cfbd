/*
 * Tests the actions on a touched object (drop, lift, switch to a moving body) and the race gate
 * that times laps. AkceScena selects an object through the touch manager and then calls
 * EngineObjekt, which works on the selection over the following frames. RaceScena wires up a
 * trigger gate with text, sounds and particles: the car's body leaving the gate starts a lap, and
 * its entering ends the lap and may set a record. Some race tests call the trigger handlers
 * directly for exact timing, others send real bodies through the physics.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestWorld.h"
#include "audio/Zvuk.h"
#include "game/EngineObjekt.h"
#include "game/EngineRace.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "touch/ObjektTouchManager.h"

namespace tabletop::test {
namespace {

// The step for tests that depend on physics. Race tests that only need time to pass use the
// world's default step.
constexpr float kDt = 0.02f;

struct AkceScena {
  AkceScena() {
    eng::SceneObject& podlaha = tw.Create("Podlaha");
    // One unit thick with its centre at -0.5, so the top of the floor is at height 0 and a 0.2 box
    // rests with its centre at 0.1.
    podlaha.GetTransform().SetPosition({0, -0.5f, 0});
    podlaha.AddComponent<eng::BoxCollider>().SetSize({10, 1, 10});
    manager = &tw.Create("ObjektTouchManager").AddComponent<ObjektTouchManager>();
    akce = &tw.Create("EngineObjekt").AddComponent<EngineObjekt>();
    ikona = &tw.Create("Ikona");
    dolu = &tw.Create("Dolu");
    nahoru = &tw.Create("Nahoru");
    akce->UI = {ikona, dolu, nahoru};
  }
  eng::Transform& Krabice(const char* name, eng::Vec3 pozice) {
    eng::SceneObject& o = tw.Create(name);
    o.GetTransform().SetPosition(pozice);
    // Turned by 30 degrees so that a drop which straightened or twisted the box would show. It has
    // no rigid body, so it stands still until an action gives it one.
    o.GetTransform().SetEulerAngles({0, 30, 0});
    o.AddComponent<eng::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    return o.GetTransform();
  }
  // A box-shaped mesh collider on a child (the mesh of a placed model).
  eng::MeshCollider& Model(const char* name, eng::Vec3 pozice, bool convex) {
    // The root has no collider of its own. Actions get the root, so they have to find the mesh
    // collider among its children.
    eng::SceneObject& o = tw.Create(name);
    o.GetTransform().SetPosition(pozice);
    eng::SceneObject& mesh = tw.Create("Mesh", &o);
    eng::MeshCollider& mc = mesh.AddComponent<eng::MeshCollider>();
    float h = 0.1f;
    // Eight corners and twelve triangles of a cube with 0.2 sides, the same size as the boxes from
    // Krabice.
    mc.SetMesh(
        {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}},
        {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5});
    mc.SetConvex(convex);
    return mc;
  }
  // Stands in for a touch: the manager remembers this object as the last one, and the actions use
  // it.
  void Vyber(eng::Transform& t) { manager->PosledniObjekt(&t); }

  eng::test::TestWorld tw;
  ObjektTouchManager* manager = nullptr;
  EngineObjekt* akce = nullptr;
  eng::SceneObject* ikona = nullptr;
  eng::SceneObject* dolu = nullptr;
  eng::SceneObject* nahoru = nullptr;
};

TEST(EngineObjekt, DropFallsStraightForOneSecondThenStaysStatic) {
  AkceScena s;
  eng::Transform& a = s.Krabice("A", {0.3f, 1.0f, -0.2f});
  eng::Quat rotace = a.Rotation();
  s.Vyber(a);
  s.tw.Step(1, kDt);
  s.akce->ProvedPosunDolu();
  // The body is there as soon as the call returns, so its constraints can be read before the first
  // step.
  EXPECT_EQ(a.Owner().GetComponent<eng::Rigidbody>()->Constraints(), 122);
  // Longer than the one second a drop lasts. The fall of 0.9 takes under half a second at normal
  // gravity, so the box is at rest before its body is taken away.
  s.tw.StepSeconds(1.2f, kDt);
  EXPECT_EQ(a.Owner().GetComponent<eng::Rigidbody>(), nullptr) << "the drop's body is removed";
  EXPECT_NEAR(a.Position().y, 0.1f, 0.02f) << "came to rest on the floor";
  EXPECT_FLOAT_EQ(a.Position().x, 0.3f);
  EXPECT_FLOAT_EQ(a.Position().z, -0.2f);
  EXPECT_LT(eng::Quat::Angle(a.Rotation(), rotace), 0.01f);
  float y = a.Position().y;
  s.tw.StepSeconds(1, kDt);
  EXPECT_FLOAT_EQ(a.Position().y, y);
}

TEST(EngineObjekt, DropOnADynamicObjectDoesNothing) {
  AkceScena s;
  eng::Transform& a = s.Krabice("A", {0, 0.1f, 0});
  eng::Rigidbody& rb = a.Owner().AddComponent<eng::Rigidbody>();
  s.Vyber(a);
  s.tw.Step(1, kDt);
  s.akce->ProvedPosunDolu();
  // Outlasts a drop's second, so a drop that wrongly took over this body would have removed it by
  // now.
  s.tw.StepSeconds(1.5f, kDt);
  ASSERT_EQ(a.Owner().GetComponents<eng::Rigidbody>().size(), 1u);
  // Compared by address, so a body removed and replaced by a new one would fail as well.
  EXPECT_EQ(a.Owner().GetComponent<eng::Rigidbody>(), &rb);
  EXPECT_EQ(rb.Constraints(), 0);
}

TEST(EngineObjekt, LiftRestartsFromTheCurrentPositionAndKeepsItsTarget) {
  AkceScena s;
  eng::Transform& a = s.Krabice("A", {0, 0.1f, 0});
  eng::Transform& b = s.Krabice("B", {1, 0.1f, 0});
  s.Vyber(a);
  s.tw.Step(1, kDt);
  s.akce->ProvedPosunNahoru();
  s.tw.Step(5, kDt);
  float vyskaPriDruhem = a.Position().y;
  EXPECT_GT(vyskaPriDruhem, 0.15f);
  // The two bounds prove that the first lift is still under way, having begun at 0.1 and not yet
  // reached 0.6. Otherwise the second call would not test a restart.
  EXPECT_LT(vyskaPriDruhem, 0.55f);
  s.akce->ProvedPosunNahoru();
  s.Vyber(b);  // selecting another object does not move the lift to it
  s.tw.StepSeconds(3, kDt);
  // A lift adds 0.5 to the height at the moment of the call. If the box was at 0.3, it ends at
  // 0.8, neither at the first lift's 0.6 nor at the 1.1 of two full lifts.
  EXPECT_NEAR(a.Position().y, vyskaPriDruhem + 0.5f, 0.011f);
  EXPECT_FLOAT_EQ(b.Position().y, 0.1f);
}

TEST(EngineObjekt, DynamicToggleMakesConvexAndGivesEachColliderItsOwnSettingBack) {
  AkceScena s;
  eng::MeshCollider& konkavni = s.Model("Konkavni", {0, 0.1f, 0}, false);
  eng::MeshCollider& konvexni = s.Model("Konvexni", {1, 0.1f, 0}, true);
  // The collider sits on the child mesh, while selection and the rigid body belong to its parent.
  eng::Transform& a = konkavni.Owner().Parent()->GetTransform();
  eng::Transform& b = konvexni.Owner().Parent()->GetTransform();
  s.tw.Step(1, kDt);

  s.Vyber(a);
  s.akce->ProvedDynamicky();
  s.Vyber(b);  // selected again before the end of the frame: the switch keeps A
  s.akce->ProvedDynamicky();
  // The switches finish at the end of the frame, so the results are read after stepping.
  s.tw.Step(2, kDt);
  EXPECT_TRUE(konkavni.Convex());
  EXPECT_TRUE(konvexni.Convex());
  EXPECT_NE(a.Owner().GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_NE(b.Owner().GetComponent<eng::Rigidbody>(), nullptr);
  // The buttons follow the selected object, which is B. It is dynamic now, so the icon shows and
  // the drop and lift buttons are hidden.
  EXPECT_TRUE(s.ikona->ActiveSelf());
  EXPECT_FALSE(s.dolu->ActiveSelf());
  EXPECT_FALSE(s.nahoru->ActiveSelf());
  // Both colliders' original settings are remembered, also for the one that was convex already.
  // Without that, switching B back could not tell it from A.
  EXPECT_EQ(s.akce->PamatovaneCollidery(), 2);

  s.Vyber(a);
  s.akce->ProvedDynamicky();
  s.tw.Step(2, kDt);
  EXPECT_FALSE(konkavni.Convex()) << "back to concave";
  EXPECT_EQ(a.Owner().GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_FALSE(s.ikona->ActiveSelf()) << "the refresh sees the removed body";
  EXPECT_TRUE(s.dolu->ActiveSelf());
  EXPECT_TRUE(s.nahoru->ActiveSelf());

  s.Vyber(b);
  s.akce->ProvedDynamicky();
  s.tw.Step(2, kDt);
  EXPECT_TRUE(konvexni.Convex()) << "a collider that was convex stays convex";
  // Each entry is dropped when its object is switched back, so the memory does not grow with use.
  EXPECT_EQ(s.akce->PamatovaneCollidery(), 0);
}

// ---- race gate -----------------------------------------------------------------------------

eng::AudioClipPtr Klip() { return std::make_shared<eng::AudioClip>("klip", 80000, 1, 8000); }

struct RaceScena {
  RaceScena() {
    eng::SceneObject& g = tw.Create("Brana");
    eng::BoxCollider& box = g.AddComponent<eng::BoxCollider>();
    // One unit deep, so the gate reaches from -0.5 to 0.5 along z, the direction the real body
    // drives in below.
    box.SetSize({2, 2, 1});
    box.SetTrigger(true);
    // Inactive until all fields are set, so that the race component does not start with missing
    // references.
    g.SetActive(false);
    race = &g.AddComponent<EngineRace>();
    text = &tw.Create("Text").AddComponent<eng::Text>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    race->text = text;
    source = &tw.Create("Zvuky").AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    // Both sounds share one source. The tests still tell them apart: the applause shows in
    // IsPlaying, the beep in PlayingOneShots.
    for (Zvuk** z : {&beep, &aplause}) {
      *z = &tw.Create("Zvuk").AddComponent<Zvuk>();
      (*z)->zvuk = {Klip()};
      (*z)->audioSource = source;
    }
    aplause->typZvuku = Zvuk::TypZvuku::Normalni;
    race->beep = beep;
    race->aplause = aplause;
    castice = &tw.Create("Castice").AddComponent<eng::ParticleSystem>();
    // Stopped from the start, so any particles counted later come from a record.
    castice->Stop();
    race->castice = castice;
    g.SetActive(true);
    telo = &tw.Create("Telo");
    telo->SetTag("PlayerTelo");
    teloCollider = &telo->AddComponent<eng::BoxCollider>();
    cizi = &tw.Create("Kolo").AddComponent<eng::BoxCollider>();
    tw.Step();
  }
  // Calls the handler directly, so a lap starts exactly here and not at some physics step.
  void Odjed() { race->OnTriggerExit(*teloCollider); }
  void Prijed() { race->OnTriggerEnter(*teloCollider); }

  eng::test::TestWorld tw;
  EngineRace* race = nullptr;
  eng::Text* text = nullptr;
  eng::AudioSource* source = nullptr;
  Zvuk* beep = nullptr;
  Zvuk* aplause = nullptr;
  eng::ParticleSystem* castice = nullptr;
  eng::SceneObject* telo = nullptr;
  eng::BoxCollider* teloCollider = nullptr;
  eng::BoxCollider* cizi = nullptr;
};

TEST(EngineRace, Laps) {
  struct Kolo {
    float sekundy;
    bool rekord;
  };
  struct Case {
    const char* name;
    std::vector<Kolo> kola;
    // 9999 is what the gate reports while there is no record.
    float nejlepsi;
  };
  const Case cases[] = {
      {"0.8 s is never a record", {{0.8f, false}}, 9999},
      {"the first lap over a second is one", {{1.5f, true}}, 1.5f},
      {"only a faster lap replaces it", {{2.0f, true}, {2.5f, false}, {0.5f, false}, {1.2f, true}}, 1.2f},
  };
  for (const Case& c : cases) {
    RaceScena s;
    EXPECT_EQ(s.text->text, "RECORD --\nCURRENT 0.00 s") << "a dash before any record, times in seconds";
    int rekordy = 0;
    for (const Kolo& k : c.kola) {
      s.Odjed();
      EXPECT_EQ(s.race->Aktivni(), std::optional<bool>(true));
      s.tw.StepSeconds(k.sekundy);
      s.Prijed();
      if (k.rekord) ++rekordy;
      EXPECT_EQ(s.source->IsPlaying(), k.rekord) << c.name << " " << k.sekundy;  // the applause
      EXPECT_EQ(s.race->Cas(), 0);
      EXPECT_EQ(s.race->Aktivni(), std::nullopt);
      // No lap is running here, so this wait adds nothing to the next one. Stopping the source
      // afterwards keeps this applause from being taken for the next lap's.
      s.tw.StepSeconds(1.1f);  // the flash ends
      s.source->Stop();
    }
    EXPECT_NEAR(s.race->NejlepsiCas(), c.nejlepsi, 0.02f) << c.name;
    EXPECT_EQ(s.castice->ParticleCount() > 0, rekordy > 0) << c.name;
  }
}

TEST(EngineRace, RecordFlashTextAndOtherColliders) {
  RaceScena s;
  s.race->OnTriggerExit(*s.cizi);
  EXPECT_EQ(s.race->Aktivni(), std::nullopt) << "only the car's body counts";
  s.Prijed();  // entering without leaving first: no record
  EXPECT_EQ(s.race->NejlepsiCas(), 9999);
  s.Odjed();
  EXPECT_EQ(s.source->PlayingOneShots(), 1) << "beep";
  s.tw.Step(30);
  EXPECT_EQ(s.text->text, "RECORD --\nCURRENT 0.48 s");  // shown before this frame's time is added
  s.tw.Step(60);
  // The 30 and 60 steps make a lap of 1.50 s. Particles and colour change within this call, while
  // the text follows in the next frame.
  s.Prijed();
  EXPECT_EQ(s.castice->ParticleCount(), 100);
  EXPECT_EQ(s.text->color, (eng::Color{1, 0, 0, 1}));
  s.tw.Step();
  EXPECT_EQ(s.text->text, "RECORD 1.50 s\nCURRENT 0.00 s");
  s.tw.StepSeconds(1.05f);
  EXPECT_EQ(s.text->color, (eng::Color{0.2f, 0.4f, 0.6f, 1})) << "restored after a second";
}

TEST(EngineRace, EnterAndExitInOneFrameAreTwoLaps) {
  RaceScena s;
  s.Odjed();
  s.tw.StepSeconds(1.5f);
  // The car clips the gate: in and out again before the next frame.
  s.Prijed();
  s.Odjed();
  // Read without a step in between, so entering has to store the time at once. If the clock also
  // ran on, the second lap would count 2.7 s and leave the record at 1.5.
  EXPECT_NEAR(s.race->NejlepsiCas(), 1.5f, 0.02f);
  EXPECT_EQ(s.race->Aktivni(), std::optional<bool>(true));
  s.tw.StepSeconds(1.2f);
  s.Prijed();
  EXPECT_NEAR(s.race->NejlepsiCas(), 1.2f, 0.02f) << "the second lap timed from its own start";
}

TEST(EngineRace, RealBodyThroughTheTrigger) {
  RaceScena s;
  eng::SceneObject& auto_ = s.tw.Create("Auto");
  auto_.GetTransform().SetPosition({0, 0, 0});
  eng::SceneObject& telo = s.tw.Create("Karoserie", &auto_);
  telo.SetTag("PlayerTelo");
  // With radius 0.2 the sphere is clear of the gate at z 0.7, after 0.35 s. It reaches z 3 by the
  // end of the first run and touches the gate again 1.15 s after turning, which makes a lap of
  // about 2.3 s.
  telo.AddComponent<eng::SphereCollider>().SetRadius(0.2f);
  eng::Rigidbody& rb = auto_.AddComponent<eng::Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetVelocity({0, 0, 2});
  s.tw.StepSeconds(1.5f, kDt);  // out of the gate after a third of a second
  EXPECT_EQ(s.race->Aktivni(), std::optional<bool>(true));
  rb.SetVelocity({0, 0, -2});
  s.tw.StepSeconds(1.5f, kDt);  // back in: a lap of between two and three seconds
  EXPECT_EQ(s.race->Aktivni(), std::nullopt);
  EXPECT_GT(s.race->NejlepsiCas(), 2.0f);
  EXPECT_LT(s.race->NejlepsiCas(), 3.0f);
}

// A car of the real kind (a rigid body, its body collider on a child) made inside the gate.
eng::Rigidbody& AutoVBrane(RaceScena& s) {
  eng::SceneObject& sablona = s.tw.Create("AutoSablona");
  // An inactive template, so the car enters the simulation as a fresh copy that overlaps the gate
  // from its first moment.
  sablona.SetActive(false);
  eng::SceneObject& karoserie = s.tw.Create("Karoserie", &sablona);
  karoserie.SetTag("PlayerTelo");
  karoserie.AddComponent<eng::BoxCollider>().SetSize({0.3f, 0.2f, 0.5f});
  sablona.AddComponent<eng::Rigidbody>().SetUseGravity(false);
  eng::SceneObject& a = s.tw.world.Instantiate(sablona, {0, 0, 0}, eng::Quat::Identity());
  a.SetActive(true);
  return *a.GetComponent<eng::Rigidbody>();
}

TEST(EngineRace, ACarLeavingTheSimulationInsideTheGateStartsNoLap) {
  struct Case {
    const char* name;
    // Takes the car out of the simulation. In the first case the object is destroyed, so rb must
    // not be used after this call.
    std::function<void(RaceScena&, eng::Rigidbody&)> pryc;
  };
  const Case cases[] = {
      {"destroyed", [](RaceScena& s, eng::Rigidbody& rb) { s.tw.world.Destroy(&rb.Owner()); }},
      {"deactivated", [](RaceScena&, eng::Rigidbody& rb) { rb.Owner().SetActive(false); }},
      {"body collider disabled",
       [](RaceScena&, eng::Rigidbody& rb) {
         rb.Owner().GetComponentInChildren<eng::BoxCollider>()->SetEnabled(false);
       }},
  };
  for (const Case& c : cases) {
    RaceScena s;
    eng::Rigidbody& rb = AutoVBrane(s);
    // Placed across the gate and frozen and thawed like a car while tracking comes and goes:
    // no lap starts while it stands there.
    s.tw.Step(5, kDt);
    // The placer moves the new copy's colliders to another layer while it aims, then back.
    rb.Owner().SetLayerRecursively(4);
    // Steps between the two layer changes let the physics see each of them, and neither may count
    // as leaving the gate.
    s.tw.Step(2, kDt);
    rb.Owner().SetLayerRecursively(0);
    s.tw.Step(2, kDt);
    rb.SetKinematic(true);
    s.tw.Step(5, kDt);
    rb.SetKinematic(false);
    s.tw.Step(5, kDt);
    EXPECT_EQ(s.race->Aktivni(), std::nullopt) << c.name << ": placed across the gate";
    c.pryc(s, rb);
    // 90 steps of 0.02 s are 1.8 s, above the one-second limit for records. A lap started by
    // mistake would therefore become a record at the entry below and be caught.
    s.tw.Step(90, kDt);
    EXPECT_EQ(s.race->Aktivni(), std::nullopt) << c.name;
    EXPECT_EQ(s.race->Cas(), 0) << c.name;
    EXPECT_EQ(s.source->PlayingOneShots(), 0) << c.name << ": no beep";
    // The next car through the gate sets no record from a lap it never drove.
    s.Prijed();
    EXPECT_EQ(s.race->NejlepsiCas(), 9999) << c.name;
  }
}

}  // namespace
}  // namespace tabletop::test
