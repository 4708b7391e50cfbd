/*
 * Small checks of the numbers that rendering settings, lights and cameras hand out, each in a
 * fresh world. Quality levels and a pipeline asset compete for the sample count, fog and ambient
 * light are evaluated directly for a distance or a normal, and the camera's conversions between
 * world and screen are run there and back. No picture is drawn; results are compared with values
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

TEST(QualitySettingsTest, AntialiasingIsOneOfTheValidSampleCounts) {
  test::TestWorld tw;
  auto& q = QualitySettings::Of(tw.world);
  struct Case {
    int in, out;
  };
  // Other counts round down to the nearest valid one: 3 gives 2, 7 gives 4, 16 stops at 8, and 1
  // or a negative count gives 0.
  for (Case c :
       {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{7, 4}, Case{8, 8}, Case{16, 8}, Case{-3, 0}}) {
    q.SetAntiAliasing(c.in);
    EXPECT_EQ(q.AntiAliasing(), c.out) << c.in;
  }
  q.SetPresets({{"Low", 0}, {"High", 8}});
  q.SetQualityLevel(1);
  EXPECT_EQ(q.GetQualityLevel(), 1);
  EXPECT_EQ(q.AntiAliasing(), 8);
  // With two presets only 0 and 1 exist; a bad index is logged and the level stays.
  q.SetQualityLevel(5);
  EXPECT_EQ(q.GetQualityLevel(), 1);
  EXPECT_TRUE(tw.log.Contains("out of range"));
  // The asset's 4 samples win over the 8 that the High preset set.
  q.renderPipeline = std::make_shared<RenderPipelineAsset>(RenderPipelineAsset{"URP", 0.5f, 4});
  EXPECT_EQ(q.EffectiveSamples(), 4);
  EXPECT_FLOAT_EQ(q.EffectiveRenderScale(), 0.5f);
}

TEST(RenderSettingsTest, FogAndAmbientModes) {
  test::TestWorld tw;
  auto& rs = RenderSettings::Of(tw.world);
  EXPECT_EQ(rs.FogFactor(100), 0);
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 10;
  rs.fogEndDistance = 20;
  EXPECT_FLOAT_EQ(rs.FogFactor(5), 0);
  // Halfway between start and end: (15 - 10) / (20 - 10) = 0.5; outside that span the factor is
  // held at 0 or 1.
  EXPECT_FLOAT_EQ(rs.FogFactor(15), 0.5f);
  EXPECT_FLOAT_EQ(rs.FogFactor(25), 1);
  rs.fogMode = FogMode::Exponential;
  rs.fogDensity = 0.1f;
  // Density 0.1 times distance 10 gives the exponent 1, so the factor is about 0.632.
  EXPECT_NEAR(rs.FogFactor(10), 1 - std::exp(-1.0f), 1e-5);

  rs.ambientMode = AmbientMode::Skybox;
  rs.ambientProbe.Clear();
  // Purely ambient light has no direction, so the up and side normals must both get this same
  // colour.
  rs.ambientProbe.AddAmbientLight({0.2f, 0.4f, 0.6f, 1});
  Color up = rs.AmbientFor({0, 1, 0}), side = rs.AmbientFor({1, 0, 0});
  EXPECT_NEAR(up.g, 0.4f, 1e-4);
  EXPECT_NEAR(side.b, 0.6f, 1e-4);
}

TEST(LightTest, DirectionFromTransformAndTemperatureTint) {
  test::TestWorld tw;
  auto& light = tw.Create("Sun").AddComponent<Light>();
  light.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  EXPECT_NEAR(light.Direction().y, -1, 1e-5);
  light.intensity = 2;
  // Intensity scales red, green and blue but leaves alpha at 1.
  EXPECT_EQ(light.FinalColor(), Color(2, 2, 2, 1));
  light.useColorTemperature = true;
  light.colorTemperature = 2000;  // warm: red stays strongest
  Color c = light.FinalColor();
  EXPECT_GT(c.r, c.b);
}

TEST(CameraTest, WorldToScreenAndRayRoundTrip) {
  test::TestWorld tw;
  auto& screen = tw.world.Service<Screen>();
  screen.width = 540;
  screen.height = 960;
  auto& cam = tw.Create("Cam").AddComponent<Camera>();
  cam.GetTransform().SetPosition({0.5f, 1.2f, -2});
  cam.GetTransform().SetRotation(Quat::Euler(20, 15, 0));
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0.3f, 1.5f}, Vec3{-0.4f, 0.8f, 0.2f}}) {
    Vec3 s = cam.WorldToScreenPoint(p);
    EXPECT_GT(s.z, 0);
    Ray r = cam.ScreenPointToRay({s.x, s.y});
    // The point lies on the ray through its own screen position.
    Vec3 toP = p - r.origin;
    // Projecting onto the ray this way needs a unit direction; what is left of toP is the point's
    // distance from the ray.
    Vec3 along = r.direction * Vec3::Dot(toP, r.direction);
    EXPECT_LT((toP - along).Magnitude(), 1e-3f);
    // The z of the screen point carries the depth, without which a screen position would name a
    // whole ray and not one point.
    Vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_LT(Vec3::Distance(back, p), 1e-3f);
  }
}

}  // namespace
}  // namespace eng
