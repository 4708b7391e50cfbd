// Pixels of the post-processing pass and the render scale: the scene through the main camera's
// volume, the UI over it untouched, and a scaled scene drawn back at the full size.
#include <gtest/gtest.h>

#include <memory>

#include "GlSuite.h"
#include "TestWorld.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Offscreen.h"

namespace eng {
namespace {

// Draws a 200 by 320 scene and compares single pixels with and without effects. The camera clears
// to a flat colour and there is no geometry, so any difference at a pixel comes from what a test
// added. A test changes the world, then calls Render, which steps it and replaces the stored
// picture and its size. At reads that stored picture, so it needs a Render before it and shows
// later changes only after another.
class GlPostTest : public GlSuite {
 protected:
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
    Screen& screen = tw.world.Service<Screen>();
    screen.width = 200;
    screen.height = 320;
    SceneObject& o = tw.Create("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.8f, 0.3f, 0.2f, 1};
  }
  // RGB of the pixel at x from the left, y from the top.
  Color At(int x, int y) const {
    // Four bytes per pixel, top row first: with w at 200, At(10, 10) starts at byte (10 * 200 +
    // 10) * 4 = 8040. x and y must lie inside the last picture; alpha is not read back.
    const uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  void Render() {
    tw.Step();
    px = renderer_->Render(tw.world, w, h);
  }
  PostProcessProfile& Volume() {
    auto profile = std::make_shared<PostProcessProfile>();
    // The volume shares ownership of the profile, so the returned reference outlives the local
    // pointer and later edits through it reach the next Render.
    camera->Owner().AddComponent<PostProcessVolume>().profile = profile;
    return *profile;
  }

  test::TestWorld tw;
  Camera* camera = nullptr;
  std::vector<uint8_t> px;
  int w = 0, h = 0;
};

TEST_F(GlPostTest, GradingAndVignetteChangeTheSceneButNotTheUi) {
  Render();
  const Color plain = At(100, 160);
  EXPECT_NEAR(plain.r, 0.8f, 0.02f);
  EXPECT_EQ(renderer_->Renderer().Stats().postEffects, 0);

  // A white UI block at the top left.
  SceneObject& canvas = tw.Create("Canvas");
  canvas.AddComponent<Canvas>();
  EnsureRectTransform(canvas);
  SceneObject& blok = tw.Create("Blok", &canvas);
  RectTransform& rt = EnsureRectTransform(blok);
  rt.SetAnchors({0, 1}, {0, 1});
  rt.SetPivot({0, 1});
  rt.SetSizeDelta({40, 40});
  blok.AddComponent<Image>().color = Color::White();

  PostProcessProfile& p = Volume();
  p.colorGrading.enabled = true;
  p.colorGrading.saturation = 0;
  p.vignette.enabled = true;
  p.vignette.intensity = 1;
  p.vignette.smoothness = 0.5f;
  Render();
  // The centre of the picture, where the vignette is weakest. Only equality of the channels is
  // checked, not the grey level.
  const Color grey = At(100, 160);
  EXPECT_NEAR(grey.r, grey.g, 0.02f) << "saturation 0: grey";
  EXPECT_NEAR(grey.g, grey.b, 0.02f);
  // The bottom right corner, clear of the UI block at the top left.
  const Color corner = At(w - 2, h - 2);
  EXPECT_LT(corner.r, grey.r * 0.3f) << "the vignette darkens the corner";
  const Color ui = At(10, 10);
  EXPECT_GT(ui.r, 0.95f) << "the UI is drawn after the effects";
  EXPECT_GT(ui.b, 0.95f);
  EXPECT_EQ(renderer_->Renderer().Stats().postEffects, 2);

  camera->Owner().GetComponent<PostProcessVolume>()->SetEnabled(false);
  Render();
  EXPECT_NEAR(At(100, 160).r, 0.8f, 0.02f) << "a disabled volume draws the scene as is";
}

TEST_F(GlPostTest, BloomSpillsGlowNextToBrightPixelsOnly) {
  // The left half white (a second camera), the rest dark.
  camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
  Camera& links = tw.Create("Left").AddComponent<Camera>();
  links.depth = 1;
  links.rect = {0, 0, 0.5f, 1};
  links.clearFlags = CameraClearFlags::SolidColor;
  links.backgroundColor = Color::White();
  Render();
  // The white half ends at x 100 (0.5 of 200), so 102 is just inside the dark side and 190 far
  // from the edge. daleko keeps its value from before the bloom for the last comparison.
  const float kraj = At(102, 160).r, daleko = At(190, 160).r;
  EXPECT_NEAR(kraj, daleko, 0.02f) << "no bloom: the dark side is even";
  PostProcessProfile& p = Volume();
  p.bloom.enabled = true;
  // Between the dark 0.1 and the white 1, so only the white half feeds the glow.
  p.bloom.threshold = 0.8f;
  p.bloom.intensity = 1;
  Render();
  EXPECT_GT(At(102, 160).r, At(190, 160).r + 0.1f) << "glow next to the white half";
  EXPECT_NEAR(At(190, 160).r, daleko, 0.02f) << "and none far from it";
  EXPECT_EQ(renderer_->Renderer().Stats().postEffects, 1);
}

TEST_F(GlPostTest, ARenderScaleDrawsTheSceneSmallerAndShowsItAtFullSize) {
  auto asset = std::make_shared<RenderPipelineAsset>();
  asset->renderScale = 0.5f;
  QualitySettings::Of(tw.world).renderPipeline = asset;
  Render();
  EXPECT_EQ(w, 200) << "the picture keeps the screen's size";
  EXPECT_EQ(h, 320);
  // At half scale the scene is 100 by 160; x 150 lies beyond that, so it has the colour only if
  // the scene is stretched back.
  EXPECT_NEAR(At(150, 300).r, 0.8f, 0.02f) << "the scaled scene covers all of it";
}

}  // namespace
}  // namespace eng
