// The headless frame-cost model: what it counts in the world and the milliseconds it gives.
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCost.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

// Measures a built scene twice, the second time with a render pipeline and post effects added and
// shadows off, then checks the cost formula on a workload filled in by hand, so its numbers do not
// depend on the scene.
TEST(FrameCost, CountsWhatTheRendererWouldDrawAndAddsItUp) {
  test::TestWorld tw;
  Screen& screen = tw.world.Service<Screen>();
  // 1000 x 1000 pixels make exactly one megapixel.
  screen.width = 1000;
  screen.height = 1000;
  SceneObject& kamera = tw.Create("Main Camera");
  kamera.SetTag("MainCamera");
  kamera.AddComponent<Camera>();
  Light& sun = tw.Create("Sun").AddComponent<Light>();
  sun.shadows = LightShadows::Soft;
  for (int i = 0; i < 3; ++i) CreatePrimitive(tw.world, PrimitiveType::Cube);
  CreatePrimitive(tw.world, PrimitiveType::Cube).GetComponent<MeshRenderer>()->shadowCastingMode =
      ShadowCastingMode::Off;
  // With the sun that makes seven lights, above the limit of four expected below.
  for (int i = 0; i < 6; ++i) tw.Create("Lamp").AddComponent<Light>().type = LightType::Point;
  QualitySettings& q = QualitySettings::Of(tw.world);
  q.shadows = true;

  FrameWorkload w = MeasureWorkload(tw.world);
  EXPECT_FLOAT_EQ(w.sceneMegapixels, 1.0f);
  EXPECT_EQ(w.shadows, 3) << "casters only";
  EXPECT_EQ(w.lights, 4) << "the renderer draws four";
  EXPECT_EQ(w.postEffects, 0);

  auto profile = std::make_shared<PostProcessProfile>();
  profile->vignette.enabled = true;
  profile->bloom.enabled = true;
  kamera.AddComponent<PostProcessVolume>().profile = profile;
  auto asset = std::make_shared<RenderPipelineAsset>();
  // The scale applies to both sides: 0.5 x 0.5 leaves a quarter of the pixels.
  asset->renderScale = 0.5f;
  asset->msaaSampleCount = 4;
  q.renderPipeline = asset;
  q.shadows = false;
  w = MeasureWorkload(tw.world);
  EXPECT_FLOAT_EQ(w.sceneMegapixels, 0.25f);
  EXPECT_EQ(w.samples, 4);
  EXPECT_EQ(w.shadows, 0) << "the quality settings switched shadows off";
  EXPECT_EQ(w.postEffects, 2);

  const FrameCostModel model{2, 8, 0.5f, 0.5f, 1, 3, 4};
  FrameWorkload n;
  n.sceneMegapixels = 0.5f;
  // Only the samples beyond the first cost extra: two at 0.5 each double the scene's 8 x 0.5 to 8.
  n.samples = 3;
  n.shadows = 4;
  n.lights = 2;
  // Particles are charged by the hundred, so 50 at a rate of 3 give 1.5.
  n.particles = 50;
  n.postEffects = 2;
  n.screenMegapixels = 1;
  // 2 + 8 x 0.5 x (1 + 2 x 0.5) + 4 x 0.5 + 2 x 1 + 0.5 x 3 + 2 x 1 x 4
  EXPECT_FLOAT_EQ(FrameMilliseconds(model, n), 2 + 8 + 2 + 2 + 1.5f + 8);
  EXPECT_TRUE(FrameCostModel{}.Empty());
  // A default model has no base cost either, so even this filled workload costs 0.
  EXPECT_FLOAT_EQ(FrameMilliseconds(FrameCostModel{}, n), 0);
}

}  // namespace
}  // namespace eng
