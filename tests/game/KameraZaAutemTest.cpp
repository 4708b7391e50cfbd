// The chase camera keeps a clear line to the car: a wall behind the car brings it forward.
#include <gtest/gtest.h>

#include "AutoScena.h"
#include "game/KameraZaAutem.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace tabletop::test {
namespace {

struct Pohled {
  eng::test::TestWorld t;
  AutoManager* car = nullptr;
  eng::Transform* kamera = nullptr;
  Pohled() {
    Podlaha(t);
    car = &NoveAuto(t);
    car->komponenty.rigidBody->SetKinematic(true);  // stands where it is
    eng::Transform* k = car->GetTransform().Find("KameraZadni");
    EXPECT_NE(k, nullptr);
    kamera = k;
    k->Owner().GetComponent<eng::Camera>()->SetEnabled(true);
    t.Step(2, kDt);
  }
  eng::Vec3 Misto() const { return car->GetTransform().InverseTransformPoint(kamera->Position()); }
};

TEST(KameraZaAutem, StaysBehindTheCarAndComesInFrontOfAWallInTheWay) {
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

}  // namespace
}  // namespace tabletop::test
