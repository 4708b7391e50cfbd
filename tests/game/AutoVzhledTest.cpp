// What the toy car shows of its driving: the tail lights brighten while it brakes or backs,
// the visible wheels spin as it rolls and turn with the steering, the headlights light the
// ground ahead.
#include <gtest/gtest.h>

#include <cmath>

#include "AutoScena.h"
#include "game/BrzdovaSvetla.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace tabletop::test {
namespace {

float ZadniSvetlo(AutoManager& car) {
  eng::Transform* t = car.GetTransform().Find("Telo/ZadniSvetloL");
  EXPECT_NE(t, nullptr);
  return t != nullptr ? t->Owner().GetComponent<eng::MeshRenderer>()->SharedMaterial()->emissionColor.r : -1;
}

TEST(AutoVzhled, TailLightsBrightenWhileBrakingOrReversing) {
  eng::test::TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  t.Step(10, kDt);
  const float klid = ZadniSvetlo(car);
  car.Vertikal(1);
  t.Step(20, kDt);
  EXPECT_FLOAT_EQ(ZadniSvetlo(car), klid) << "driving on";
  car.Brzda(true);
  t.Step(2, kDt);
  const float brzdi = ZadniSvetlo(car);
  EXPECT_GT(brzdi, klid + 0.5f) << "braking";
  car.Brzda(false);
  car.Vertikal(0);
  t.Step(30, kDt);
  EXPECT_FLOAT_EQ(ZadniSvetlo(car), klid);
  car.Vertikal(-1);
  t.Step(10, kDt);
  EXPECT_FLOAT_EQ(ZadniSvetlo(car), brzdi) << "reversing";
  EXPECT_TRUE(car.Owner().GetComponent<BrzdovaSvetla>()->Sviti());
}

TEST(AutoVzhled, WheelsSpinWhileRollingAndTheFrontOnesSteer) {
  eng::test::TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  t.Step(20, kDt);
  eng::Transform* predni = car.GetTransform().Find("KoloMeshPL");
  eng::Transform* zadni = car.GetTransform().Find("KoloMeshZL");
  ASSERT_NE(predni, nullptr);
  ASSERT_NE(zadni, nullptr);
  // The hub's bar across the wheel face shows the spin: its up axis turns about the axle.
  auto natoceni = [&](eng::Transform* kolo) {
    const eng::Vec3 v = car.GetTransform().InverseTransformDirection(kolo->Rotation() * eng::Vec3::Up());
    return std::atan2(v.z, v.y);
  };
  const float pred = natoceni(zadni);
  car.Vertikal(1);
  t.Step(15, kDt);
  EXPECT_GT(std::abs(std::remainder(natoceni(zadni) - pred, 2 * 3.14159265f)), 0.2f) << "the rear wheel has turned";
  car.Horizontal(1);
  t.Step(20, kDt);
  const eng::Vec3 osa = car.GetTransform().InverseTransformDirection(predni->Rotation() * eng::Vec3::Right());
  EXPECT_GT(std::abs(std::atan2(osa.z, osa.x)) * 57.3f, 20.0f) << "the front wheel is steered";
  const eng::Vec3 osaZadni = car.GetTransform().InverseTransformDirection(zadni->Rotation() * eng::Vec3::Right());
  EXPECT_LT(std::abs(std::atan2(osaZadni.z, osaZadni.x)) * 57.3f, 8.0f)
      << "the rear one is not (the body may yaw a little)";
  EXPECT_NE(predni->Find("Paprsek"), nullptr);
}

// Each headlight casts a pale pool on the ground ahead of the car: it lies just over the
// ground the car stands on (under it, the floor would hide it), fades with distance, draws see-
// through and casts no shadow.
TEST(AutoVzhled, HeadlightsLayAPoolOfLightOnTheGroundAhead) {
  eng::test::TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  t.Step(60, kDt);
  for (const char* jmeno : {"SvetloNaZemiL", "SvetloNaZemiP"}) {
    SCOPED_TRACE(jmeno);
    eng::Transform* skvrna = car.GetTransform().Find(jmeno);
    ASSERT_NE(skvrna, nullptr);
    eng::MeshRenderer* r = skvrna->Owner().GetComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    const eng::Bounds b = r->WorldBounds();
    EXPECT_GT(b.Min().y, 0.0005f) << "above the ground";
    EXPECT_LT(b.Max().y, 0.006f) << "and on it";
    EXPECT_GT(car.GetTransform().InverseTransformPoint(b.center).z, 0.06f) << "ahead of the car";
    EXPECT_TRUE(r->SharedMaterial()->IsTransparent());
    EXPECT_EQ(r->shadowCastingMode, eng::ShadowCastingMode::Off);
    const auto& barvy = r->DrawnMesh()->Colors();
    ASSERT_EQ(barvy.size(), 4u);
    EXPECT_GT(barvy[0].a, barvy[2].a) << "fading away from the lamp";
  }
}

}  // namespace
}  // namespace tabletop::test
