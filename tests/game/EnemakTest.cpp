// The chasers: standing on the floor, wheels, the hunt on a real mesh, the wreck (contact with
// "Player" only, once per car), its follow-up surviving the chasers' removal.
#include <gtest/gtest.h>

#include "AutoScena.h"
#include "game/Enemak.h"
#include "game/EnemakCekani.h"
#include "game/EnemakNicitel.h"
#include "game/EnemakSablona.h"
#include "game/Ovladani.h"
#include "navmesh/NavMesh_Manager.h"
#include "navmesh/NavMesh_Postava.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSource.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tabletop::test {
namespace {

// A table top: 1.2 m square, top face at y = 0, both collider and walkable navigation source.
class EnemakTest : public ::testing::Test {
 protected:
  // The box is 0.02 thick and centred at y = -0.01, so its top face lies at 0. Collider and
  // navigation source share the same size, which keeps the surface the chasers path over level
  // with the one the car drives on. The explosion and the hunt points come before the chaser
  // template because it is built from them.
  void SetUp() override {
    eng::SceneObject& stul = tw.Create("Stul");
    stul.GetTransform().SetPosition({0, -0.01f, 0});
    stul.AddComponent<eng::BoxCollider>().SetSize({1.2f, 0.02f, 1.2f});
    stul.AddComponent<eng::NavSurface>();
    stul.AddComponent<eng::NavSource>().SetBox(eng::Vec3::Zero(), {1.2f, 0.02f, 1.2f});
    ARKontroler(tw, true);  // tracking: Ovladani lets the car's body move
    tw.Create("Ovladani").AddComponent<Ovladani>();
    body = &VytvorBodyHonu(tw.world);
    exploze = &VytvorExplozi(tw.world);
    sablona = &VytvorEnemaka(tw.world, *body, *exploze);
  }

  // Copies the inactive template and activates the copy. Inside the fixture this name hides the
  // component class, which is why the tests write tabletop::Enemak for the type.
  eng::SceneObject& Enemak(eng::Vec3 pozice) {
    eng::SceneObject& o = tw.world.Instantiate(*sablona, pozice, eng::Quat::Identity());
    o.SetActive(true);
    return o;
  }
  // Counts by exact name and only what is active in the hierarchy. Copies carry the "(Clone)"
  // suffix, so the templates are never counted, and neither are copies that have been switched
  // off.
  size_t Aktivnich(const char* jmeno) {
    size_t n = 0;
    for (eng::SceneObject* o : tw.world.AllObjects())
      if (o->Name() == jmeno && o->ActiveInHierarchy()) ++n;
    return n;
  }
  // A contact as the physics layer reports it to the chaser.
  static eng::Collision Kontakt(eng::SceneObject& s) {
    eng::Collision c;
    c.gameObject = &s;
    c.rigidbody = s.GetComponent<eng::Rigidbody>();
    return c;
  }

  eng::test::TestWorld tw;
  NavMesh_Manager* body = nullptr;
  eng::SceneObject* exploze = nullptr;
  eng::SceneObject* sablona = nullptr;
};

TEST_F(EnemakTest, StandsOnTheFloorAndTurnsItsWheelsOnlyWhileMoving) {
  // Created 0.3 above the table on purpose: the height check that follows, before any step, shows
  // that activation itself puts the chaser on the ground.
  eng::SceneObject& e = Enemak({0.2f, 0.3f, 0.2f});
  EXPECT_NEAR(e.GetTransform().Position().y, 0.0f, 0.002f) << "put on the ground on creation";
  eng::Transform& kolo = *e.GetComponent<tabletop::Enemak>()->kola.at(0);
  const eng::Quat pred = kolo.LocalRotation();
  // Longer than the one-second wait, so when the car appears later the chaser is held back by
  // nothing but the missing target.
  tw.StepSeconds(1.2f);
  EXPECT_LT(eng::Quat::Angle(pred, kolo.LocalRotation()), 1e-3f) << "no car: standing, wheels still";
  EXPECT_NEAR(e.GetTransform().Position().y, 0.0f, 0.005f);

  AutoManager& car = NoveAuto(tw, {-0.3f, 0.01f, -0.3f});
  car.komponenty.rigidBody->SetKinematic(true);  // the car waits where it is
  tw.Step(30);
  ASSERT_FALSE(e.GetComponent<EnemakCekani>()->Ceka()) << "its moment of grace is long over";
  EXPECT_GT(e.GetComponent<eng::NavAgent>()->Velocity().Magnitude(), 0.05f);
  EXPECT_GT(eng::Quat::Angle(pred, kolo.LocalRotation()), 5.0f) << "hunting: wheels turn";
}

// Placed with a car on the floor, the chaser stands still for a second, then hunts.
TEST_F(EnemakTest, WaitsASecondAfterItIsPlacedBeforeItHunts) {
  AutoManager& car = NoveAuto(tw, {-0.3f, 0.01f, -0.3f});
  car.komponenty.rigidBody->SetKinematic(true);
  tw.Step(5);
  eng::SceneObject& e = Enemak({0.2f, 0, 0.2f});
  const eng::Vec3 start = e.GetTransform().Position();
  // 0.9 s falls inside the one-second wait. The further 0.5 s brings the total to 1.4 s, leaving
  // about 0.4 s of hunting in which to cover the 0.02 asked for.
  tw.StepSeconds(0.9f);
  EXPECT_TRUE(e.GetComponent<EnemakCekani>()->Ceka());
  EXPECT_LT(eng::Vec3::Distance(e.GetTransform().Position(), start), 1e-3f) << "still waiting";
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(e.GetComponent<EnemakCekani>()->Ceka());
  EXPECT_GT(eng::Vec3::Distance(e.GetTransform().Position(), start), 0.02f) << "on its way to the car";
}

// The car is left dynamic and no contact is faked here, so navigation and physics together have to
// produce the collision.
TEST_F(EnemakTest, HuntsTheCarDownAndWrecksIt) {
  AutoManager& car = NoveAuto(tw, {-0.35f, 0.01f, 0});
  eng::SceneObject* carObject = &car.Owner();
  ASSERT_TRUE(car.motor.zvuk.audioSource);
  eng::SceneObject& e = Enemak({0.35f, 0, 0.1f});
  EnemakNicitel& nicitel = *e.GetComponent<EnemakNicitel>();
  ASSERT_EQ(nicitel.rigidBody.size(), 4u);
  for (const eng::Ref<eng::Rigidbody>& dil : nicitel.rigidBody) {
    EXPECT_FALSE(dil->Enabled()) << "the loose parts wait outside the simulation";
    EXPECT_FALSE(dil->GetComponent<eng::SphereCollider>()->Enabled());
  }
  // At 60 steps a second the cap is 480 frames. Without it a chaser that never arrives would hang
  // the test; with it the assertion after the loop fails instead.
  int snimky = 0;
  while (nicitel.Aktivni() && snimky++ < 60 * 8) tw.Step();
  ASSERT_FALSE(nicitel.Aktivni()) << "caught within 8 s";
  // Positions are taken on the very frame the wreck is noticed, as the starting points for
  // measuring how far each part has flown 0.3 s later.
  std::vector<eng::Vec3> dilyPri;
  for (const eng::Ref<eng::Rigidbody>& dil : nicitel.rigidBody) {
    EXPECT_TRUE(dil->Enabled()) << "freed by the wreck";
    EXPECT_TRUE(dil->GetComponent<eng::SphereCollider>()->Enabled());
    dilyPri.push_back(dil->GetTransform().Position());
  }

  NavMesh_Postava& postava = *e.GetComponent<NavMesh_Postava>();
  EXPECT_TRUE(postava.PohybUkoncen());
  EXPECT_FALSE(e.GetComponent<eng::NavAgent>()->Enabled());
  EXPECT_FALSE(e.GetComponent<eng::SphereCollider>()->Enabled());
  for (const eng::Ref<eng::Rigidbody>& dil : nicitel.rigidBody) EXPECT_FALSE(dil->IsKinematic());
  EXPECT_FALSE(car.motor.zvuk.audioSource->Enabled()) << "engine silenced";
  // One wreck spawns two explosion copies, so a wreck handled twice would show up as four.
  EXPECT_EQ(Aktivnich("Exploze(Clone)"), 2u);

  tw.StepSeconds(0.3f);
  for (size_t i = 0; i < dilyPri.size(); ++i)
    EXPECT_GT(eng::Vec3::Distance(nicitel.rigidBody[i]->GetTransform().Position(), dilyPri[i]), 0.01f)
        << "part " << i << " flies off";
  // Together with the 0.3 s above this makes 0.9 s since the wreck, still within the car's last
  // second; the 0.2 s after it reaches 1.1 s.
  tw.StepSeconds(0.6f);
  EXPECT_TRUE(AutoManager::instance) << "the car stays for a second";
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(AutoManager::instance);
  EXPECT_EQ(Aktivnich("Enemak(Clone)"), 0u);
  EXPECT_EQ(tw.log.Count("Ovladani: NoveAuto"), 1) << "a new car is requested once";
  // The helper object that exists while a wreck is pending must be gone once the new car has been
  // requested, or each wreck would leave one behind.
  EXPECT_EQ(Aktivnich("EnemakNicitel_Obnova"), 0u);
  (void)carObject;
}

TEST_F(EnemakTest, OnlyAPlayerContactWrecksAndEachCarOnce) {
  AutoManager& car = NoveAuto(tw, {-0.4f, 0.01f, -0.4f});
  car.komponenty.rigidBody->SetKinematic(true);
  // The stone has a rigidbody but not the "Player" tag, so the tag alone is what makes the first
  // contact count for nothing.
  eng::SceneObject& kamen = tw.Create("Kamen");
  kamen.AddComponent<eng::Rigidbody>();
  eng::SceneObject& a = Enemak({0.3f, 0, 0.3f});
  eng::SceneObject& b = Enemak({0.3f, 0, -0.3f});
  EnemakNicitel& na = *a.GetComponent<EnemakNicitel>();
  EnemakNicitel& nb = *b.GetComponent<EnemakNicitel>();
  tw.Step();

  na.OnCollisionEnter(Kontakt(kamen));
  EXPECT_TRUE(na.Aktivni()) << "not tagged Player: nothing";
  EXPECT_FALSE(a.GetComponent<NavMesh_Postava>()->PohybUkoncen());

  na.OnCollisionEnter(Kontakt(car.Owner()));
  // The same chaser reports the car again, then a second chaser does. Neither may start another
  // wreck: the checks below expect one pending helper and two explosions, not two and four.
  na.OnCollisionEnter(Kontakt(car.Owner()));
  nb.OnCollisionEnter(Kontakt(car.Owner()));
  EXPECT_FALSE(na.Aktivni());
  EXPECT_TRUE(nb.Aktivni()) << "a car already being wrecked is ignored";
  EXPECT_FALSE(b.GetComponent<NavMesh_Postava>()->PohybUkoncen());
  EXPECT_EQ(Aktivnich("EnemakNicitel_Obnova"), 1u);
  EXPECT_EQ(Aktivnich("Exploze(Clone)"), 2u);

  // Past the one-second delay, so the request has been made. Two wrecks would log it twice.
  tw.StepSeconds(1.2f);
  EXPECT_EQ(tw.log.Count("Ovladani: NoveAuto"), 1);
  EXPECT_EQ(Aktivnich("Enemak(Clone)"), 1u) << "only the wrecking chaser is removed";
}

// The removal of the car and the request for a new one must not depend on the chaser that caused
// the wreck, since the chasers can be cleared away while the delay is still running.
TEST_F(EnemakTest, RemovingTheChasersDuringTheWreckStillBringsANewCar) {
  AutoManager& car = NoveAuto(tw, {-0.4f, 0.01f, -0.4f});
  car.komponenty.rigidBody->SetKinematic(true);
  eng::SceneObject& a = Enemak({0.3f, 0, 0.3f});
  tw.Step();
  a.GetComponent<EnemakNicitel>()->OnCollisionEnter(Kontakt(car.Owner()));
  // Stops well inside the one-second delay, so the chasers vanish with the follow-up still
  // pending. The later full second brings the total to 1.3 s, enough for it to finish.
  tw.StepSeconds(0.3f);
  // What Engine::ZnicKulicky does: every object with an Enemak goes.
  for (tabletop::Enemak* e : tw.world.FindObjectsOfType<tabletop::Enemak>()) tw.world.Destroy(&e->Owner());
  tw.StepSeconds(1);
  EXPECT_FALSE(AutoManager::instance) << "the wrecked car is removed";
  EXPECT_EQ(tw.log.Count("Ovladani: NoveAuto"), 1) << "and a new one requested";
}

}  // namespace
}  // namespace tabletop::test
