// The wreck in the car-sandbox scene: after a chaser's contact the car goes, the tap-to-place
// prompt returns, and a tap places the new car.
#include <gtest/gtest.h>

#include "SpineScena.h"
#include "game/AutoManager.h"
#include "game/AutoSablona.h"
#include "game/EnemakNicitel.h"
#include "game/EnemakSablona.h"
#include "game/Engine.h"
#include "game/Ovladani.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace tabletop::test {
namespace {

// Runs a whole wreck through the car-sandbox scene on the simulated AR platform. The set-up builds
// inactive floor, car and chaser templates, gives floor and car a placer each and hands both to
// Engine, which shows or hides the prompt as the car goes and comes. The test taps to place a car,
// reports a chaser's contact by hand, then steps past the delay and taps again. No frame runs
// during the set-up, so Engine is fully wired before the first one.
class EnemakEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.pointCloud->trackovani.autoSchovani.aktivni = false;
    eng::World& w = s.tw.world;
    eng::SceneObject& podlaha = s.tw.Create("Podlaha");
    podlaha.SetTag("Podlaha");
    podlaha.AddComponent<eng::BoxCollider>().SetSize({1, 0.01f, 1});
    podlaha.SetActive(false);
    eng::SceneObject& auto_ = VytvorAuto(w);
    hlavni = &s.Placer("Placer podlahy", podlaha, "Podlaha");
    auta = &s.Placer("Placer aut", auto_, "Auto");
    auta->objekt[0].pozice.offset = 0.01f;
    s.tw.Create("Ovladani").AddComponent<Ovladani>();
    dialog = &s.tw.Create("TapToPlace");
    engine = &s.tw.Create("Engine").AddComponent<Engine>();
    engine->tapToPlace.dialog = dialog;
    engine->ARInstance.hlavni = hlavni;
    engine->ARInstance.auta = auta;
    body = &VytvorBodyHonu(w);
    sablona = &VytvorEnemaka(w, *body, VytvorExplozi(w));
  }

  SpineScena s;
  AR_Instance* hlavni = nullptr;
  AR_Instance* auta = nullptr;
  eng::SceneObject* dialog = nullptr;
  Engine* engine = nullptr;
  NavMesh_Manager* body = nullptr;
  eng::SceneObject* sablona = nullptr;
};

TEST_F(EnemakEngineTest, WreckBringsThePromptBackUntilTheNextCarIsPlaced) {
  ASSERT_TRUE(s.NajdiStul());
  // The device path has to stop first, or it would keep moving the camera away from the view of
  // the table that the tap relies on.
  s.platform().StopPath();
  s.DivejSeDolu(kStul);
  s.tw.Step();
  s.Tukni(s.StredStolu());
  ASSERT_TRUE(AutoManager::instance);
  eng::SceneObject& car = AutoManager::instance->Owner();
  ASSERT_FALSE(dialog->ActiveSelf());

  eng::SceneObject& enemak =
      s.tw.world.Instantiate(*sablona, car.GetTransform().Position() + eng::Vec3{0.2f, 0, 0}, eng::Quat::Identity());
  enemak.SetActive(true);
  // The contact is built and delivered by hand, so the delay starts at a known moment and not
  // whenever the chaser happens to arrive.
  eng::Collision kontakt;
  kontakt.gameObject = &car;
  kontakt.rigidbody = car.GetComponent<eng::Rigidbody>();
  enemak.GetComponent<EnemakNicitel>()->OnCollisionEnter(kontakt);
  // The car stays for about a second after the contact: 0.9 s is just short of that, and the next
  // 0.2 s makes 1.1 s, just past it.
  s.tw.StepSeconds(0.9f);
  EXPECT_TRUE(AutoManager::instance);
  EXPECT_FALSE(dialog->ActiveSelf());

  s.tw.StepSeconds(0.2f);
  EXPECT_FALSE(AutoManager::instance);
  // Engine notices the missing car on the frame after its removal, hence one more step before the
  // prompt is checked.
  s.tw.Step();
  EXPECT_TRUE(dialog->ActiveSelf()) << "the prompt is back";
  EXPECT_EQ(auta->CekajiciPozadavky(), 1) << "a new car is waiting for a tap";
  s.tw.Step(30);
  EXPECT_TRUE(dialog->ActiveSelf()) << "until the player places it";

  s.Tukni(s.StredStolu());
  s.tw.Step();
  EXPECT_TRUE(AutoManager::instance);
  EXPECT_FALSE(dialog->ActiveSelf());
}

}  // namespace
}  // namespace tabletop::test
