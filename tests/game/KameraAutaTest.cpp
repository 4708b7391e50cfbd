// The car's cameras keep a clear line to the car: a wall behind the car brings the chase camera
// forward, a block over the car's nose brings the driver's camera back over the car.
#include <gtest/gtest.h>

#include "AutoScena.h"
#include "game/KameraAuta.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace tabletop::test {
namespace {

struct Pohled {
  eng::test::TestWorld t;
  AutoManager* car = nullptr;
  eng::Transform* kamera = nullptr;
  explicit Pohled(const char* jmeno = "KameraZadni") {
    Podlaha(t);
    car = &NoveAuto(t);
    car->komponenty.rigidBody->SetKinematic(true);  // stands where it is
    eng::Transform* k = car->GetTransform().Find(jmeno);
    EXPECT_NE(k, nullptr);
    kamera = k;
    k->Owner().GetComponent<eng::Camera>()->SetEnabled(true);
    t.Step(2, kDt);
  }
  eng::Vec3 Misto() const { return car->GetTransform().InverseTransformPoint(kamera->Position()); }
};

TEST(KameraAuta, StaysBehindTheCarAndComesInFrontOfAWallInTheWay) {
  Pohled p;
  const eng::Vec3 volno = p.Misto();
  EXPECT_LT(volno.z, -0.35f) << "well behind the car";
  EXPECT_GT(volno.y, 0.15f) << "and above it";

  // A wall across the line, 20 cm behind the car and taller than the camera stands.
  eng::SceneObject& zed = p.t.Create("Zed");
  zed.AddComponent<eng::BoxCollider>().SetSize({1, 0.5f, 0.02f});
  zed.GetTransform().SetPosition({0, 0.25f, -0.2f});
  p.t.Step(2, kDt);
  const eng::Vec3 blizko = p.Misto();
  EXPECT_GT(blizko.z, -0.19f) << "in front of the wall, on the car's side";
  EXPECT_LT(blizko.z, 0.0f) << "still behind the car";
  EXPECT_GT(blizko.y, 0.0f);

  // The wall goes: the camera goes back to its place.
  p.t.world.Destroy(&zed);
  p.t.Step(2, kDt);
  EXPECT_LT(eng::Vec3::Distance(p.Misto(), volno), 1e-3f);
}

TEST(KameraAuta, TheDriversCameraNeverSitsInsideABlockOverTheNose) {
  Pohled p("KameraRidic");
  const eng::Vec3 volno = p.Misto();
  EXPECT_GT(volno.z, 0.03f) << "on the bonnet, ahead of the car's centre";

  // A block over the front of the car, from 2 cm ahead of its centre on, as when the car has
  // pushed its nose into a post: the camera's place lies inside it.
  eng::SceneObject& blok = p.t.Create("Blok");
  blok.AddComponent<eng::BoxCollider>().SetSize({0.2f, 0.2f, 0.1f});
  const eng::Vec3 stred = p.car->GetTransform().TransformPoint({0, 0, 0.07f});
  blok.GetTransform().SetPosition(stred);
  p.t.Step(2, kDt);
  const eng::Vec3 zpet = p.Misto();
  EXPECT_LT(zpet.z, 0.02f) << "behind the block's face";
  EXPECT_GT(zpet.z, -0.01f) << "still over the car";
  EXPECT_NEAR(zpet.y, volno.y, 1e-3f) << "at the bonnet's height";

  p.t.world.Destroy(&blok);
  p.t.Step(2, kDt);
  EXPECT_LT(eng::Vec3::Distance(p.Misto(), volno), 1e-3f);
}

}  // namespace
}  // namespace tabletop::test
