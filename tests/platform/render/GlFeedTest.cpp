// The camera feed under a (virtual) display: the room's depth against the virtual content
// (occlusion) and against the detected planes. Skipped, with the reason, only when no OpenGL
// 3.3 context can be had at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GlSuite.h"
#include "TestWorld.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArPointCloud.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/window/Offscreen.h"

namespace eng {
namespace {

bool Reddish(Color c) { return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f; }

class GlFeedTest : public GlSuite {
 protected:
  static constexpr float kTableZ0 = 0.3f, kTableZ1 = 0.6f, kTableTop = 0.5f;

  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
    Screen& screen = tw.world.Service<Screen>();
    screen.width = 270;
    screen.height = 480;
    // A green floor and a blue table in the middle, lit by a white ambient only, so the feed
    // shows their colours as they are.
    ArRoom room;
    ArSurface floor;
    floor.name = "floor";
    floor.vertices = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
    floor.color = kFloor;
    room.surfaces.push_back(floor);
    AddBox(room, "table", {-0.4f, 0, kTableZ0}, {0.4f, kTableTop, kTableZ1}, kTable, 0.9f, 0.5f);
    room.ambientColor = Color::White();
    room.ambientIntensity = 1;
    room.Finish();
    ArPlatform& ar = ArPlatform::Get(tw.world);
    ar.SetRoom(room);
    ar.SetDevicePose({{0, 0.9f, -1.0f}, Quat::Euler(30, 0, 0)});
    ArRig::Create(tw.world);
    tw.Create("AR Session").AddComponent<ArSession>();
    for (int i = 0; i < 120 && ar.SessionState() != ArSessionState::SessionTracking; ++i) tw.Step();
    ASSERT_EQ(ar.SessionState(), ArSessionState::SessionTracking);
  }
  Picture Render() {
    Picture p;
    p.px = renderer_->Render(tw.world, p.w, p.h);
    return p;
  }
  Camera& ArCamera() { return *ArPlatform::Get(tw.world).MainRig()->GetCamera(); }
  ArOcclusionManager& Occlusion() { return *ArCamera().GetComponent<ArOcclusionManager>(); }
  // The picture's pixel showing a world point.
  Color PixelOf(const Picture& pic, Vec3 world) {
    Vec3 sp = ArCamera().WorldToScreenPoint(world);
    return pic.At(static_cast<int>(sp.x * static_cast<float>(pic.w) / 270.0f),
                  static_cast<int>(sp.y * static_cast<float>(pic.h) / 480.0f));
  }
  MeshRenderer& Cube(Vec3 position, float size, Color color) {
    SceneObject& cube = CreatePrimitive(tw.world, PrimitiveType::Cube);
    cube.GetTransform().SetPosition(position);
    cube.GetTransform().SetLocalScale({size, size, size});
    MeshRenderer& r = *cube.GetComponent<MeshRenderer>();
    r.GetMaterial().color = color;
    r.GetMaterial().lit = false;
    return r;
  }

  const Color kFloor{0.2f, 0.7f, 0.3f, 1};
  const Color kTable{0.15f, 0.25f, 0.8f, 1};
  test::TestWorld tw;
};

// A red cube on the floor behind the table is hidden by the table while occlusion is on and
// seen through it while occlusion is off; a yellow cube in front of the table shows either way.
TEST_F(GlFeedTest, TheRoomHidesVirtualContentBehindItWhileOcclusionIsOn) {
  const Vec3 behind{0, 0.075f, 0.75f}, inFront{0.25f, 0.05f, 0.0f};
  Cube(behind, 0.15f, Color::Red());
  Cube(inFront, 0.1f, Color::Yellow());
  tw.Step();
  ASSERT_TRUE(Occlusion().OccludesVirtualContent());
  Picture on = Render();
  Color hidden = PixelOf(on, behind);
  EXPECT_FALSE(Reddish(hidden)) << hidden.r << " " << hidden.g << " " << hidden.b;
  EXPECT_NEAR(hidden.b, kTable.b, 0.1f) << "the table's front is drawn where the cube would be";
  Color front = PixelOf(on, inFront);
  EXPECT_GT(front.r, 0.8f);
  EXPECT_GT(front.g, 0.8f);

  Occlusion().SetEnabled(false);
  tw.Step();
  EXPECT_FALSE(Occlusion().OccludesVirtualContent());
  Picture off = Render();
  Color seen = PixelOf(off, behind);
  EXPECT_TRUE(Reddish(seen)) << seen.r << " " << seen.g << " " << seen.b;
  EXPECT_GT(PixelOf(off, inFront).g, 0.8f);
}

// The shipped room's coffee table stands on legs: seen from low in front, a red cube on the
// floor under the table right behind its front-left leg is hidden by the leg while occlusion is
// on and seen with it off, while a yellow cube between the legs shows either way.
TEST_F(GlFeedTest, ATableLegHidesWhatStandsBehindItWhileOcclusionIsOn) {
  ArRoomResult loaded = LoadRoom(kDefaultRoomName, TT_DATA_DIR);
  ASSERT_TRUE(loaded) << loaded.error;
  ArPlatform& ar = ArPlatform::Get(tw.world);
  ar.SetRoom(std::move(*loaded.room));
  const ArRoom& room = ar.Room();
  const int legFront = room.FindSurface("coffee-table/leg-front-left/front");
  ASSERT_GE(legFront, 0);
  const Bounds leg = room.surfaces[static_cast<size_t>(legFront)].bounds;
  const Vec3 eye{leg.center.x, 0.2f, -0.6f};
  const Vec3 behind{leg.center.x, 0.02f, 0.3f}, between{leg.center.x + 0.15f, 0.02f, 0.3f};
  ar.SetDevicePose({eye, Quat::LookRotation(behind - eye)});
  for (ArPlane* p : tw.world.FindObjectsOfType<ArPlane>()) p->Owner().SetActive(false);
  tw.Step();
  for (ArPointCloud* cloud : tw.world.FindObjectsOfType<ArPointCloud>()) cloud->SetEnabled(false);
  // What the camera sees there is the leg, and the floor past the table's front between the legs.
  auto seen = [&](Vec3 p) {
    auto hit = room.Raycast(Ray(eye, p - eye), 10.0f);
    return hit ? room.surfaces[static_cast<size_t>(hit->surface)].name : std::string();
  };
  ASSERT_EQ(seen(behind), "coffee-table/leg-front-left/front");
  ASSERT_EQ(seen(between), "floor");
  MeshRenderer& red = Cube(behind, 0.03f, Color::Red());
  MeshRenderer& yellow = Cube(between, 0.03f, Color::Yellow());
  tw.Step();
  ASSERT_TRUE(Occlusion().OccludesVirtualContent());
  Picture on = Render();
  if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"))
    GlRenderer::SavePng(std::string(dir) + "/feed-leg.png", on.w, on.h, on.px);
  Color hidden = PixelOf(on, behind);
  EXPECT_FALSE(Reddish(hidden)) << hidden.r << " " << hidden.g << " " << hidden.b;
  Color shown = PixelOf(on, between);
  EXPECT_GT(shown.r, 0.8f);
  EXPECT_GT(shown.g, 0.8f);
  // The leg's own pixel: the same with the red cube hidden behind it as with no cube at all (up
  // to the camera's grain).
  red.SetEnabled(false);
  yellow.SetEnabled(false);
  Color bare = PixelOf(Render(), behind);
  EXPECT_NEAR(hidden.r, bare.r, 0.08f);
  EXPECT_NEAR(hidden.g, bare.g, 0.08f);
  red.SetEnabled(true);
  yellow.SetEnabled(true);

  Occlusion().SetEnabled(false);
  tw.Step();
  EXPECT_FALSE(Occlusion().OccludesVirtualContent());
  Picture off = Render();
  Color through = PixelOf(off, behind);
  EXPECT_TRUE(Reddish(through)) << through.r << " " << through.g << " " << through.b;
  EXPECT_GT(PixelOf(off, between).g, 0.8f);
}

// Occlusion needs a device that gives environment depth: without it the switch hides nothing.
TEST_F(GlFeedTest, OcclusionNeedsADeviceWithEnvironmentDepth) {
  const Vec3 behind{0, 0.075f, 0.75f};
  Cube(behind, 0.15f, Color::Red());
  DeviceProfile noDepth;
  noDepth.occlusion.environmentDepth = CapabilitySupport::Unsupported;
  ArPlatform::Get(tw.world).SetProfile(noDepth);
  tw.Step();
  EXPECT_FALSE(Occlusion().OccludesVirtualContent());
  EXPECT_TRUE(Reddish(PixelOf(Render(), behind)));
}

// The detected floor's plane is drawn against the room's depth with occlusion off too: where
// the table stands between the camera and the floor behind it, the table shows as it does
// without the plane, not tinted by the plane's amber.
TEST_F(GlFeedTest, PlanesAreHiddenByTheRoomInFrontOfThem) {
  Occlusion().SetEnabled(false);
  ArPlatform& ar = ArPlatform::Get(tw.world);
  ArPose start = ar.DevicePose();
  // Looks left and right from side to side until the floor's plane reaches behind the table.
  auto inside = [](const ArPlane& plane, Vec3 p) {
    Vec3 local = plane.GetTransform().InverseTransformPoint(p);
    return plane.ContainsInPolygon({local.x, local.z});
  };
  const ArPlane* floorPlane = nullptr;
  for (int frame = 0; frame < 900 && floorPlane == nullptr; ++frame) {
    float t = static_cast<float>(frame);
    ar.SetDevicePose(
        {start.position + Vec3(0.6f * std::sin(t * 0.015f), 0, 0), Quat::Euler(30, 35.0f * std::sin(t * 0.05f), 0)});
    tw.Step(1, 1.0f / 30.0f);
    for (ArPlane* p : tw.world.FindObjectsOfType<ArPlane>())
      if (p->GetTrackingState() == TrackingState::Tracking && std::fabs(p->Center().y) < 0.05f &&
          inside(*p, {-0.3f, 0, kTableZ1 + 0.1f}) && inside(*p, {0.3f, 0, kTableZ1 + 0.1f}))
        floorPlane = p;
  }
  ASSERT_NE(floorPlane, nullptr) << "no tracked floor plane around the table";
  // Only the floor's plane is drawn (the table's own planes and points would tint its faces).
  for (ArPlane* p : tw.world.FindObjectsOfType<ArPlane>())
    if (p != floorPlane) p->Owner().SetActive(false);
  for (ArPointCloud* cloud : tw.world.FindObjectsOfType<ArPointCloud>()) cloud->SetEnabled(false);
  ar.SetDevicePose(start);
  Picture pic = Render();
  floorPlane->Owner().SetActive(false);
  Picture bare = Render();
  if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"))
    GlRenderer::SavePng(std::string(dir) + "/feed-planes.png", pic.w, pic.h, pic.px);
  // Floor points of the plane that the camera sees through the table: their pixels are the
  // same with the plane and without it.
  const ArRoom& room = ar.Room();
  const Vec3 eye = ArCamera().GetTransform().Position();
  int checked = 0, tinted = 0;
  for (float x = -0.35f; x <= 0.35f; x += 0.05f)
    for (float z = kTableZ0 + 0.05f; z < kTableZ1 + 0.5f; z += 0.05f) {
      Vec3 p{x, 0, z};
      if (!inside(*floorPlane, p)) continue;
      auto hit = room.Raycast(Ray(eye, p - eye), 10.0f);
      if (!hit || room.surfaces[static_cast<size_t>(hit->surface)].name.rfind("table/", 0) != 0) continue;
      Color c = PixelOf(pic, p), table = PixelOf(bare, p);
      ++checked;
      if (std::fabs(c.b - table.b) > 0.02f || std::fabs(c.r - table.r) > 0.02f || std::fabs(c.g - table.g) > 0.02f)
        ++tinted;
    }
  ASSERT_GT(checked, 5);
  EXPECT_EQ(tinted, 0) << tinted << " of " << checked << " pixels of the table show the floor's plane";
}

// The camera's traits: with a vignette the corners of the feed are darker than its centre,
// with grain neighbouring pixels of one flat surface differ and the grain moves from frame to
// frame; an ideal camera (the default) shows the surface's colour everywhere.
TEST_F(GlFeedTest, CameraTraitsDarkenTheCornersAndAddAMovingGrain) {
  ArPlatform& ar = ArPlatform::Get(tw.world);
  ar.SetDevicePose({{0, 1.5f, -0.5f}, Quat::Euler(90, 0, 0)});  // straight down at the floor
  tw.Step();
  for (ArPointCloud* cloud : tw.world.FindObjectsOfType<ArPointCloud>()) cloud->SetEnabled(false);
  for (ArPlane* p : tw.world.FindObjectsOfType<ArPlane>()) p->Owner().SetActive(false);
  auto spread = [](const Picture& pic, int x0, int y0) {
    float lo = 1, hi = 0;
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = x0; x < x0 + 8; ++x) {
        float g = pic.At(x, y).g;
        lo = std::min(lo, g);
        hi = std::max(hi, g);
      }
    return hi - lo;
  };
  Picture ideal = Render();
  EXPECT_NEAR(ideal.At(4, 4).g, ideal.At(ideal.w / 2, ideal.h / 2).g, 0.01f);
  EXPECT_LT(spread(ideal, ideal.w / 2, ideal.h / 2), 0.01f);

  ar.MutableRoom().camera.vignette = 0.5f;
  ar.MutableRoom().camera.grain = 0.1f;
  Picture filmed = Render();
  EXPECT_LT(filmed.At(4, 4).g, filmed.At(filmed.w / 2, filmed.h / 2).g - 0.1f) << "darker corners";
  EXPECT_GT(spread(filmed, filmed.w / 2, filmed.h / 2), 0.03f) << "grain";
  tw.Step();
  Picture next = Render();
  int moved = 0;
  for (int x = 100; x < 140; ++x) moved += std::fabs(next.At(x, 240).g - filmed.At(x, 240).g) > 0.005f;
  EXPECT_GT(moved, 10) << "the grain moves with the frame";
}

// The feed drawn at full size and at the default half size shows the same room and hides
// the same content behind it (the half-size picture is scaled up with its depth).
TEST_F(GlFeedTest, TheFeedAtFullAndHalfSizeShowsAndHidesTheSame) {
  const Vec3 behind{0, 0.075f, 0.75f}, inFront{0.25f, 0.05f, 0.0f}, floorPoint{-0.6f, 0.0f, 0.1f};
  Cube(behind, 0.15f, Color::Red());
  Cube(inFront, 0.1f, Color::Yellow());
  tw.Step();
  ASSERT_TRUE(Occlusion().OccludesVirtualContent());
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    RenderSettings::Of(tw.world).feedResolutionScale = scale;
    Picture pic = Render();
    EXPECT_EQ(renderer_->Renderer().Stats().feedFrames, 1);
    Color hidden = PixelOf(pic, behind);
    EXPECT_NEAR(hidden.b, kTable.b, 0.1f) << hidden.r << " " << hidden.g << " " << hidden.b;
    EXPECT_GT(PixelOf(pic, inFront).g, 0.8f);
    Color floor = PixelOf(pic, floorPoint);
    EXPECT_NEAR(floor.g, kFloor.g, 0.1f) << floor.r << " " << floor.g << " " << floor.b;
    EXPECT_NEAR(floor.r, kFloor.r, 0.1f);
  }
}

// While the phone and the room's light stay as they are, the feed's picture is kept and only
// its grain moves; moving the phone or changing the light draws the room again.
TEST_F(GlFeedTest, TheRoomIsDrawnAgainOnlyWhenThePhoneOrTheLightChanges) {
  ArPlatform& ar = ArPlatform::Get(tw.world);
  ar.MutableRoom().camera.grain = 0.1f;
  Render();
  auto draws = [&] { return renderer_->Renderer().Stats().feedDraws; };
  tw.Step();
  const Picture kept = Render();
  EXPECT_EQ(renderer_->Renderer().Stats().feedFrames, 1);
  EXPECT_EQ(draws(), 0) << "the phone and the light are as they were";
  const Color floorBefore = PixelOf(kept, {-0.6f, 0.0f, 0.1f});
  EXPECT_NEAR(floorBefore.g, kFloor.g, 0.1f) << "the kept picture is shown";
  tw.Step();
  const Picture next = Render();
  int moved = 0;
  for (int x = 100; x < 140; ++x) moved += std::fabs(next.At(x, 100).g - kept.At(x, 100).g) > 0.005f;
  EXPECT_GT(moved, 10) << "the grain moves over the kept picture";

  ar.SetDevicePose({{0.05f, 0.9f, -1.0f}, Quat::Euler(30, 0, 0)});
  tw.Step();
  Render();
  EXPECT_EQ(draws(), 1) << "the phone moved";
  tw.Step();
  Render();
  EXPECT_EQ(draws(), 0);

  // A daylight changing over minutes: a few frames' worth of change is no visible change.
  ar.MutableRoom().ambientIntensity *= 1.0002f;
  tw.Step();
  Render();
  EXPECT_EQ(draws(), 0) << "the light changed by less than a step of colour";

  ar.MutableRoom().ambientIntensity = 0.5f;
  tw.Step();
  const Picture dimmer = Render();
  EXPECT_EQ(draws(), 1) << "the light changed";
  EXPECT_LT(PixelOf(dimmer, {-0.6f, 0.0f, 0.1f}).g, floorBefore.g - 0.1f);
}

// With a post-processing vignette on the main camera the picture has that one vignette: the
// camera feed leaves its own out.
TEST_F(GlFeedTest, APostVignetteTakesThePlaceOfTheFeedsOwn) {
  for (ArPointCloud* cloud : tw.world.FindObjectsOfType<ArPointCloud>()) cloud->SetEnabled(false);
  for (ArPlane* p : tw.world.FindObjectsOfType<ArPlane>()) p->Owner().SetActive(false);
  ArCamera().Owner().SetTag("MainCamera");
  auto profile = std::make_shared<PostProcessProfile>();
  profile->vignette.enabled = true;
  profile->vignette.intensity = 0.4f;
  ArCamera().Owner().AddComponent<PostProcessVolume>().profile = profile;
  ArRoom& room = ArPlatform::Get(tw.world).MutableRoom();
  room.camera.vignette = 0;
  const Picture postOnly = Render();
  room.camera.vignette = 0.6f;
  const Picture both = Render();
  const Color centre = postOnly.At(postOnly.w / 2, postOnly.h / 3);
  const Color corner = postOnly.At(2, 2);
  EXPECT_LT(corner.g, centre.g - 0.05f) << "the post vignette darkens the corner";
  EXPECT_NEAR(both.At(2, 2).g, corner.g, 0.01f) << "the feed's vignette is left out";
  EXPECT_NEAR(both.At(both.w - 3, both.h - 3).g, postOnly.At(postOnly.w - 3, postOnly.h - 3).g, 0.01f);

  profile->vignette.enabled = false;
  const Picture feedOnly = Render();
  EXPECT_LT(feedOnly.At(2, 2).g, feedOnly.At(feedOnly.w / 2, feedOnly.h / 3).g - 0.05f)
      << "without a post vignette the feed's own darkens the corner";
}

}  // namespace
}  // namespace eng
