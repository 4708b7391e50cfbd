// The renderer's own figures: GL calls counted per frame, passes timed on request.
#include <gtest/gtest.h>

#include <numeric>

#include "GlSuite.h"
#include "TestWorld.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

class GlStatsTest : public GlSuite {
 protected:
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
    Screen& screen = tw.world.Service<Screen>();
    screen.width = 120;
    screen.height = 200;
    SceneObject& eye = tw.Create("Camera");
    eye.GetTransform().SetPosition({0, 0, -3});
    camera = &eye.AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
  }
  void AddBox(float x) {
    SceneObject& box = CreatePrimitive(tw.world, PrimitiveType::Cube);
    box.GetTransform().SetPosition({x, 0, 0});
    box.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
  }
  const RenderStats& Draw() {
    tw.Step();
    int w = 0, h = 0;
    renderer_->Render(tw.world, w, h);
    return renderer_->Renderer().Stats();
  }
  test::TestWorld tw;
  Camera* camera = nullptr;
};

TEST_F(GlStatsTest, EachMeshRendererIsOneMoreDrawCall) {
  AddBox(-0.5f);
  const RenderStats one = Draw();
  AddBox(0.0f);
  AddBox(0.5f);
  const RenderStats three = Draw();
  EXPECT_EQ(three.drawnRenderers, 3);
  EXPECT_EQ(three.drawCalls - one.drawCalls, 2);
  EXPECT_GT(three.uniformCalls, one.uniformCalls);
  EXPECT_GT(one.clears, 0);
  EXPECT_GT(one.stateChanges, 0);
  // Counted per frame, not summed over frames.
  EXPECT_EQ(Draw().drawCalls, three.drawCalls);
}

// Each pixel is cleared once a frame (the depth once more after the camera feed, which is
// behind everything): a camera filling the target clears it alone, the output is never
// cleared (the post pass covers it, the UI is not depth-tested).
TEST_F(GlStatsTest, TheTargetIsClearedOnce) {
  AddBox(0);
  EXPECT_EQ(Draw().clears, 1);
  camera->rect = Rect(0, 0, 0.5f, 1);  // half the target: the rest is cleared to black first
  EXPECT_EQ(Draw().clears, 2);

  camera->SetEnabled(false);
  ArRoom room;
  ArSurface floor;
  floor.name = "floor";
  floor.vertices = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
  room.surfaces.push_back(floor);
  room.Finish();
  ArPlatform::Get(tw.world).SetRoom(room);
  ArRig::Create(tw.world);
  const RenderStats feed = Draw();
  EXPECT_EQ(feed.feedFrames, 1);
  EXPECT_EQ(feed.clears, 2);
}

TEST_F(GlStatsTest, PassesAreTimedOnlyWhenAskedAndAddUpToTheFrame) {
  AddBox(0);
  GlRenderer& gl = renderer_->Renderer();
  const RenderStats untimed = Draw();
  EXPECT_EQ(untimed.frameMs, 0);
  EXPECT_EQ(std::accumulate(untimed.passMs.begin(), untimed.passMs.end(), 0.0), 0);
  gl.timePasses = true;
  const RenderStats timed = Draw();
  gl.timePasses = false;
  EXPECT_GT(timed.PassMs(RenderPass::Opaque), 0);
  EXPECT_GT(timed.PassMs(RenderPass::Post), 0);
  EXPECT_EQ(timed.PassMs(RenderPass::Feed), 0) << "no camera feed in this scene";
  const double sum = std::accumulate(timed.passMs.begin(), timed.passMs.end(), 0.0);
  EXPECT_GT(sum, 0);
  EXPECT_LE(sum, timed.frameMs + 1e-6);
  EXPECT_NE(FormatRenderStats(timed).find("opaque"), std::string::npos);
}

// A frame drawn straight into a window of its size shows what the offscreen one shows, and
// Present has nothing left to copy; once presented (swapped) the picture is no longer readable.
TEST_F(GlStatsTest, AFrameDrawnIntoTheWindowNeedsNoCopyToBeShown) {
  Screen& screen = tw.world.Service<Screen>();
  screen.width = 64;  // the offscreen renderer's hidden window
  screen.height = 64;
  AddBox(0);
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  GlRenderer& gl = renderer_->Renderer();
  tw.Step();
  gl.Render(tw.world, 64, 64);
  int w = 0, h = 0;
  const std::vector<uint8_t> offscreen = gl.ReadPixels(w, h);
  const int rendered = gl.Stats().blits;
  gl.Present(64, 64);
  EXPECT_EQ(gl.Stats().blits, rendered + 1) << "the offscreen picture is copied to the window";

  gl.Render(tw.world, 64, 64, 64, 64);
  const int blitsBefore = gl.Stats().blits;
  const std::vector<uint8_t> window = gl.ReadPixels(w, h);
  ASSERT_EQ(w, 64);
  EXPECT_EQ(window, offscreen);
  gl.Present(64, 64);
  EXPECT_EQ(gl.Stats().blits, blitsBefore) << "nothing to copy";
  EXPECT_TRUE(gl.ReadPixels(w, h).empty());
  EXPECT_EQ(w, 0);

  gl.Render(tw.world, 64, 64, 128, 128);  // a window of another size: drawn offscreen again
  EXPECT_EQ(gl.ReadPixels(w, h), offscreen);
}

}  // namespace
}  // namespace eng
