// Pixels of the real renderer under a (virtual) display. Skipped, with the reason, only when
// no OpenGL 3.3 context can be had at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "GlSuite.h"
#include "TestWorld.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/services/AdvertSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Offscreen.h"

namespace eng {
namespace {

class GlPixelTest : public GlSuite {
 protected:
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
    Screen& screen = tw.world.Service<Screen>();
    screen.width = 270;
    screen.height = 480;
  }
  Picture Render() {
    Picture p;
    p.px = renderer_->Render(tw.world, p.w, p.h);
    return p;
  }
  // A room with one green floor, lit only by a white ambient (its colour comes out as is).
  void BuildRoom(Color floor) {
    ArRoom room;
    ArSurface s;
    s.name = "floor";
    s.vertices = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
    s.color = floor;
    room.surfaces.push_back(s);
    room.ambientColor = Color::White();
    room.ambientIntensity = 1;
    room.Finish();
    ArPlatform& ar = ArPlatform::Get(tw.world);
    ar.SetRoom(room);
    ar.SetDevicePose({{0, 1.0f, -1.2f}, Quat::Euler(25, 0, 0)});
    ArRig::Create(tw.world);
  }

  test::TestWorld tw;
};

// A blob shadow stops at the edge of the surface it falls on: a box hovering over the edge of
// a board darkens the board under it and not the room floor just past the board's edge.
TEST_F(GlPixelTest, BlobShadowIsClippedToTheSurfaceItFallsOn) {
  const Color floor{0.2f, 0.7f, 0.3f, 1};
  BuildRoom(floor);
  auto& sun = tw.Create("Sun").AddComponent<Light>();
  sun.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  sun.shadows = LightShadows::Soft;
  sun.shadowStrength = 1;
  SceneObject& board = CreatePrimitive(tw.world, PrimitiveType::Cube);
  board.GetTransform().SetPosition({0, 0.01f, 0.3f});
  board.GetTransform().SetLocalScale({0.6f, 0.02f, 0.6f});
  board.GetComponent<MeshRenderer>()->GetMaterial().color = Color::White();
  board.GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
  SceneObject& box = CreatePrimitive(tw.world, PrimitiveType::Cube);
  box.GetTransform().SetPosition({0.26f, 0.1f, 0.3f});
  box.GetTransform().SetLocalScale({0.2f, 0.02f, 0.2f});
  box.GetComponent<MeshRenderer>()->GetMaterial().color = Color::Red();
  tw.Step();
  Picture pic = Render();
  ArRig* rig = ArPlatform::Get(tw.world).MainRig();
  ASSERT_NE(rig, nullptr);
  Camera* cam = rig->GetCamera();
  ASSERT_NE(cam, nullptr);
  auto pixel = [&](Vec3 world) {
    Vec3 sp = cam->WorldToScreenPoint(world);
    float sx = sp.x * static_cast<float>(pic.w) / 270.0f, sy = sp.y * static_cast<float>(pic.h) / 480.0f;
    return pic.At(std::clamp(static_cast<int>(sx), 0, pic.w - 1), std::clamp(static_cast<int>(sy), 0, pic.h - 1));
  };
  // Past the board's right edge (x 0.3), inside the blob's reach (to x 0.415): the room floor's
  // own green, not darkened.
  const Color venku = pixel({0.335f, 0.0f, 0.3f});
  EXPECT_NEAR(venku.g, floor.g, 0.08f) << venku.r << " " << venku.g << " " << venku.b;
  // On the board under the box's front edge (seen past it): darkened white.
  const Color stin = pixel({0.24f, 0.021f, 0.24f});
  EXPECT_LT(stin.r, 0.9f) << "the shadow is drawn on the board";
}

// Parts of one object cast no blob on each other: a small block standing on a larger one, both
// children of one object (a car's roof on its cabin), leaves the larger one's top as light
// next to it as far from it. A block of its own in the same place does shade it.
TEST_F(GlPixelTest, PartsOfOneObjectCastNoBlobOnEachOther) {
  BuildRoom({0.2f, 0.7f, 0.3f, 1});
  auto& sun = tw.Create("Sun").AddComponent<Light>();
  sun.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  sun.shadows = LightShadows::Soft;
  sun.shadowStrength = 1;
  SceneObject& car = tw.Create("Car");
  SceneObject& base = CreatePrimitive(tw.world, PrimitiveType::Cube, &car);
  base.GetTransform().SetPosition({0, 0.05f, 0.3f});
  base.GetTransform().SetLocalScale({0.4f, 0.1f, 0.4f});
  base.GetComponent<MeshRenderer>()->GetMaterial().color = Color::White();
  base.GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
  SceneObject& top = CreatePrimitive(tw.world, PrimitiveType::Cube, &car);
  top.GetTransform().SetPosition({0, 0.125f, 0.3f});
  top.GetTransform().SetLocalScale({0.05f, 0.05f, 0.05f});
  top.GetComponent<MeshRenderer>()->GetMaterial().color = Color::Red();
  tw.Step();
  Camera* cam = ArPlatform::Get(tw.world).MainRig()->GetCamera();
  ASSERT_NE(cam, nullptr);
  auto pixel = [&](const Picture& pic, Vec3 world) {
    Vec3 sp = cam->WorldToScreenPoint(world);
    float sx = sp.x * static_cast<float>(pic.w) / 270.0f, sy = sp.y * static_cast<float>(pic.h) / 480.0f;
    return pic.At(std::clamp(static_cast<int>(sx), 0, pic.w - 1), std::clamp(static_cast<int>(sy), 0, pic.h - 1));
  };
  const Vec3 beside{0.045f, 0.1f, 0.3f}, far{0.17f, 0.1f, 0.3f};  // on the base's top
  Picture pic = Render();
  EXPECT_NEAR(pixel(pic, beside).r, pixel(pic, far).r, 0.02f) << "no blob of the part on its own object";
  top.GetTransform().SetParent(nullptr);
  tw.Step();
  pic = Render();
  EXPECT_LT(pixel(pic, beside).r, pixel(pic, far).r - 0.05f) << "another object's blob shades it";
}

TEST_F(GlPixelTest, RoomFloorBoxAndUiText) {
  const Color floor{0.2f, 0.7f, 0.3f, 1};
  BuildRoom(floor);
  auto& sun = tw.Create("Sun").AddComponent<Light>();
  sun.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  SceneObject& box = CreatePrimitive(tw.world, PrimitiveType::Cube);
  box.GetTransform().SetPosition({0.2f, 0.15f, 0.4f});
  box.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
  box.GetComponent<MeshRenderer>()->GetMaterial().color = Color::Red();

  SceneObject& canvasObject = tw.Create("Canvas");
  canvasObject.AddComponent<Canvas>();
  EnsureRectTransform(canvasObject);
  SceneObject& label = tw.Create("Label", &canvasObject);
  RectTransform& rt = EnsureRectTransform(label);
  rt.SetAnchors({0, 1}, {0, 1});
  rt.SetPivot({0, 1});
  rt.SetSizeDelta({200, 60});
  rt.SetAnchoredPosition({20, -20});
  auto& text = label.AddComponent<Text>();
  text.text = "Hello <b>AR</b>";
  text.fontSize = 36;
  text.color = Color::Magenta();
  tw.Step(3);

  Picture pic = Render();
  ASSERT_EQ(pic.w, 270);
  ASSERT_EQ(pic.h, 480);

  // The floor fills the lower half (outside the box).
  int floorLike = 0, samples = 0;
  Camera* cam = ArPlatform::Get(tw.world).MainRig()->GetCamera();
  ASSERT_NE(cam, nullptr);
  Vec3 boxScreen = cam->WorldToScreenPoint(box.GetTransform().Position());
  for (int y = 5; y < pic.h / 2; y += 10)
    for (int x = 5; x < pic.w; x += 10) {
      if (std::abs(x - boxScreen.x) < 60 && std::abs(y - boxScreen.y) < 60) continue;
      ++samples;
      Color c = pic.At(x, y);
      if (std::abs(c.r - floor.r) < 0.05f && std::abs(c.g - floor.g) < 0.05f && std::abs(c.b - floor.b) < 0.05f)
        ++floorLike;
    }
  EXPECT_GT(floorLike, samples * 9 / 10) << floorLike << " of " << samples;

  // The box where it was placed: red, nothing else.
  ASSERT_GT(boxScreen.z, 0);
  Color b = pic.At(static_cast<int>(boxScreen.x), static_cast<int>(boxScreen.y));
  EXPECT_GT(b.r, 0.15f);
  EXPECT_LT(b.g, 0.05f);
  EXPECT_LT(b.b, 0.05f);

  // The text inside its rectangle (top left, 20 px in), and magenta nowhere else.
  auto magenta = [](Color c) { return c.r > 0.6f && c.b > 0.6f && c.g < 0.3f; };
  int inside = 0, outside = 0;
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      if (!magenta(pic.At(x, y))) continue;
      bool inRect = x >= 20 && x < 220 && y <= pic.h - 20 && y > pic.h - 80;
      (inRect ? inside : outside)++;
    }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(renderer_->Renderer().Stats().glyphs, 5);
}

TEST_F(GlPixelTest, CullingMaskFogAndCameraOrder) {
  // Two cameras: a game camera showing only layer 8 over a plain background.
  SceneObject& camObject = tw.Create("Cam");
  auto& cam = camObject.AddComponent<Camera>();
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = Color::Blue();
  cam.cullingMask = layers::Bit(8);
  camObject.GetTransform().SetPosition({0, 0, -3});
  SceneObject& hidden = CreatePrimitive(tw.world, PrimitiveType::Cube);
  hidden.GetComponent<MeshRenderer>()->GetMaterial().color = Color::Green();
  hidden.GetComponent<MeshRenderer>()->GetMaterial().lit = false;
  tw.Step();
  Picture pic = Render();
  Color centre = pic.At(pic.w / 2, pic.h / 2);
  EXPECT_GT(centre.b, 0.9f);  // layer 0 is not on the mask: background shows
  hidden.SetLayer(8);
  pic = Render();
  centre = pic.At(pic.w / 2, pic.h / 2);
  EXPECT_GT(centre.g, 0.9f);
  EXPECT_LT(centre.b, 0.1f);

  // Thick fog of a known colour covers the unlit cube.
  auto& rs = RenderSettings::Of(tw.world);
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 0;
  rs.fogEndDistance = 0.5f;
  rs.fogColor = Color(1, 1, 0, 1);
  pic = Render();
  centre = pic.At(pic.w / 2, pic.h / 2);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_GT(centre.g, 0.9f);
  EXPECT_LT(centre.b, 0.1f);

  // The developer overlay writes its text at the top left, over everything.
  renderer_->Renderer().overlayText = "frame 1\nplanes 0";
  pic = Render();
  renderer_->Renderer().overlayText.clear();
  int lit = 0;
  for (int y = pic.h - 40; y < pic.h; ++y)
    for (int x = 0; x < 80; ++x) lit += pic.At(x, y).b > 0.4f && pic.At(x, y).r > 0.8f;
  EXPECT_GT(lit, 8);
}

// A see-through surface shows its back face lit from the side the camera sees: a quad turned
// away from the camera, the sun shining from behind the camera, comes out sunlit (with the
// front's normal it would get the ambient light only).
TEST_F(GlPixelTest, ATransparentBackFaceIsLitFromTheSideItIsSeenFrom) {
  SceneObject& camObject = tw.Create("Cam");
  auto& cam = camObject.AddComponent<Camera>();
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = Color::Black();
  camObject.GetTransform().SetPosition({0, 0, -3});
  auto& sun = tw.Create("Sun").AddComponent<Light>();
  sun.GetTransform().SetRotation(Quat::Euler(0, 0, 0));  // travelling along +Z, away from the camera
  SceneObject& quad = CreatePrimitive(tw.world, PrimitiveType::Quad);
  quad.GetTransform().SetRotation(Quat::Euler(0, 180, 0));  // its front faces away from the camera
  quad.GetTransform().SetLocalScale({2, 2, 2});
  Material& m = quad.GetComponent<MeshRenderer>()->GetMaterial();
  m.surface = SurfaceMode::Transparent;
  m.color = Color(1, 1, 1, 0.95f);
  tw.Step();
  Picture pic = Render();
  const Color centre = pic.At(pic.w / 2, pic.h / 2);
  EXPECT_GT(centre.r, 0.8f) << centre.r << " " << centre.g << " " << centre.b;
}

// A see-through material that blends only its nearest surface reads at its alpha: neither the
// cube's back faces nor a second cube of the same material behind it add to it. Without it the
// view's centre goes through four blended faces (1 - (1 - a)^4).
TEST_F(GlPixelTest, ANearestSurfaceOnlyMaterialBlendsOneLayer) {
  SceneObject& camObject = tw.Create("Cam");
  auto& cam = camObject.AddComponent<Camera>();
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = Color::Black();
  camObject.GetTransform().SetPosition({0, 0, -3});
  auto sklo = std::make_shared<Material>("Sklo", Color(1, 1, 1, 0.4f));
  sklo->surface = SurfaceMode::Transparent;
  sklo->lit = false;
  SceneObject& predni = CreatePrimitive(tw.world, PrimitiveType::Cube);
  predni.GetComponent<MeshRenderer>()->SetSharedMaterial(sklo);
  predni.GetTransform().SetRotation(Quat::Euler(20, 30, 0));
  SceneObject& zadni = CreatePrimitive(tw.world, PrimitiveType::Cube);
  zadni.GetComponent<MeshRenderer>()->SetSharedMaterial(sklo);
  zadni.GetTransform().SetPosition({0.3f, 0, 1.5f});
  tw.Step();
  Picture vse = Render();
  const Color ctyri = vse.At(vse.w / 2, vse.h / 2);
  EXPECT_NEAR(ctyri.r, 1 - 0.6f * 0.6f * 0.6f * 0.6f, 0.03f) << "every face blended";

  sklo->nearestSurfaceOnly = true;
  Picture predek = Render();
  const Color jedna = predek.At(predek.w / 2, predek.h / 2);
  EXPECT_NEAR(jedna.r, 0.4f, 0.03f) << "the front face alone";
  EXPECT_NEAR(jedna.g, jedna.r, 0.01f);
  EXPECT_NEAR(predek.At(2, 2).r, 0, 0.01f) << "the background stays";
}

// The shipped room seen through the AR camera while the phone looks around: planes appear
// (drawn as outlines and fills) and feature points show. With TT_SCREENSHOT_DIR set the
// pictures are kept there for a person to look at.
TEST_F(GlPixelTest, ShippedRoomShowsPlanesAsThePhoneLooksAround) {
  ArRoomResult loaded = LoadRoom(kDefaultRoomName, TT_DATA_DIR);
  ASSERT_TRUE(loaded) << loaded.error;
  ArPlatform& ar = ArPlatform::Get(tw.world);
  ar.SetRoom(*loaded.room);
  ArRig::Create(tw.world);
  tw.Create("AR Session").AddComponent<ArSession>();
  SceneObject& box = CreatePrimitive(tw.world, PrimitiveType::Cube);
  box.GetTransform().SetPosition({0, 0.1f, 0.5f});
  box.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
  box.GetComponent<MeshRenderer>()->GetMaterial().color = Color::Red();
  auto& sun = tw.Create("Sun").AddComponent<Light>();
  sun.GetTransform().SetRotation(Quat::Euler(60, 30, 0));
  sun.shadows = LightShadows::Soft;

  const char* dir = std::getenv("TT_SCREENSHOT_DIR");
  Picture first;
  ArPose start = ar.DevicePose();
  for (int frame = 0; frame < 240; ++frame) {
    // Sweep the view left and right across the room, a little downwards.
    float yaw = 35.0f * std::sin(static_cast<float>(frame) * 0.03f);
    ar.SetDevicePose({start.position, Quat::Euler(30, yaw, 0)});
    tw.Step(1, 1.0f / 30.0f);
    if (frame == 0) {
      first = Render();
      if (dir) GlRenderer::SavePng(std::string(dir) + "/room-start.png", first.w, first.h, first.px);
    }
  }
  ar.SetDevicePose({start.position, Quat::Euler(30, 0, 0)});
  tw.Step();
  Picture later = Render();
  if (dir) GlRenderer::SavePng(std::string(dir) + "/room-planes.png", later.w, later.h, later.px);
  const RenderStats& stats = renderer_->Renderer().Stats();
  EXPECT_EQ(stats.feedFrames, 1);
  EXPECT_GT(stats.planes, 0);
  // The amber of tracked planes is now in the picture, and was not at the start.
  auto amber = [](Color c) { return c.r > 0.55f && c.g > 0.4f && c.b < 0.35f && c.r > c.b + 0.3f; };
  int before = 0, after = 0;
  for (int y = 0; y < first.h; y += 2)
    for (int x = 0; x < first.w; x += 2) {
      before += amber(first.At(x, y));
      after += amber(later.At(x, y));
    }
  EXPECT_GT(after, before + 20) << before << " -> " << after;
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A shown advert covers the whole picture (dark, with its orange card in the middle) until the
// player skips it; then the scene is back.
TEST_F(GlPixelTest, AdvertCoversTheScreenWhileItShows) {
  BuildRoom(Color(0.1f, 0.8f, 0.1f));
  AdvertSdk& ads = tw.world.Service<AdvertSdk>();
  ads.network.initialiseDelaySeconds = 0;
  ads.network.loadDelaySeconds = 0;
  ads.network.fillRate = 1;
  ads.network.showSeconds = 30;
  ads.Initialize("test", true, {});
  tw.Step(2);
  ads.Load("video", {});
  tw.Step(2);
  ASSERT_TRUE(ads.IsLoaded("video"));
  ads.Show("video", {});
  tw.Step(2);
  ASSERT_TRUE(ads.IsShowing());
  Picture shown = Render();
  Color middle = shown.At(shown.w / 2, shown.h / 2), corner = shown.At(4, 4);
  EXPECT_GT(middle.r, 0.8f);
  EXPECT_LT(middle.b, 0.4f);
  EXPECT_LT(corner.g, 0.2f) << "the floor is hidden behind the advert";
  ads.Skip();
  tw.Step(2);
  EXPECT_FALSE(ads.IsShowing());
  Picture after = Render();
  EXPECT_GT(after.At(4, 4).g, 0.5f) << "the floor is back";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// An outlined renderer gets a rim of its outline colour just outside its silhouette, a few
// pixels wide, and nowhere else; the object itself keeps its colour.
TEST_F(GlPixelTest, OutlineDrawsARimAroundTheSilhouette) {
  BuildRoom({0.2f, 0.7f, 0.3f, 1});
  SceneObject& box = CreatePrimitive(tw.world, PrimitiveType::Cube);
  box.GetTransform().SetPosition({0.2f, 0.15f, 0.4f});
  box.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
  MeshRenderer& r = *box.GetComponent<MeshRenderer>();
  r.GetMaterial().color = Color::Blue();
  tw.Step(3);
  Camera* cam = ArPlatform::Get(tw.world).MainRig()->GetCamera();
  ASSERT_NE(cam, nullptr);
  // The box's silhouette bounds on screen, from its eight corners.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    Vec3 p =
        box.GetTransform().TransformPoint({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    Vec3 s = cam->WorldToScreenPoint(p);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  auto yellow = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.3f; };
  auto count = [&](const Picture& pic, int& outside) {
    int n = 0;
    outside = 0;
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        if (!yellow(pic.At(x, y))) continue;
        ++n;
        if (x < x0 - 6 || x > x1 + 6 || y < y0 - 6 || y > y1 + 6) ++outside;
      }
    return n;
  };

  int outside = 0;
  EXPECT_EQ(count(Render(), outside), 0) << "no outline: no rim";
  r.outline = Color::Yellow();
  Picture pic = Render();
  EXPECT_GT(count(pic, outside), 100) << "a rim all round the box";
  EXPECT_EQ(outside, 0) << "only next to the box";
  Vec3 centre = cam->WorldToScreenPoint(box.GetTransform().Position());
  Color c = pic.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_LT(c.r, 0.1f) << "the box itself keeps its colour";
  EXPECT_GT(c.b, 0.15f);
  r.outline = Color::Clear();
  EXPECT_EQ(count(Render(), outside), 0) << "cleared: gone";
}

// A flat mesh (a quad) seen edge-on is a line; its rim still shows above and below the line,
// not only past its ends (there is nothing to grow across a flat mesh: its rim is drawn from a
// slab made of it instead).
TEST_F(GlPixelTest, OutlineOfAFlatMeshShowsOnItsThinSide) {
  BuildRoom({0.2f, 0.7f, 0.3f, 1});
  tw.Step(3);
  Camera* cam = ArPlatform::Get(tw.world).MainRig()->GetCamera();
  ASSERT_NE(cam, nullptr);
  const Transform& eye = cam->GetTransform();
  SceneObject& quad = CreatePrimitive(tw.world, PrimitiveType::Quad);
  ASSERT_LT(quad.GetComponent<MeshFilter>()->mesh->GetBounds().Size().z, 1e-5f) << "flat across its local z";
  // On the view's axis, its plane through the eye: exactly edge-on.
  quad.GetTransform().SetPosition(eye.Position() + eye.Forward() * 1.2f);
  quad.GetTransform().SetRotation(Quat::LookRotation(eye.Up(), eye.Forward()));
  quad.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
  MeshRenderer& r = *quad.GetComponent<MeshRenderer>();
  r.GetMaterial().color = Color::Blue();
  r.outline = Color::Yellow();
  tw.Step();
  const Vec3 centre = cam->WorldToScreenPoint(quad.GetTransform().Position());
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  auto yellow = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.3f; };
  Picture pic = Render();
  if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"))
    GlRenderer::SavePng(std::string(dir) + "/outline-flat.png", pic.w, pic.h, pic.px);
  int above = 0, below = 0, far = 0;
  for (int x = cx - 20; x <= cx + 20; x += 5)
    for (int y = cy - 30; y <= cy + 30; ++y) {
      if (!yellow(pic.At(x, y))) continue;
      if (std::abs(y - cy) > 8) ++far;
      else if (y > cy) ++above;
      else if (y < cy) ++below;
    }
  EXPECT_GT(above, 5) << "a rim above the edge-on quad";
  EXPECT_GT(below, 5) << "and below it";
  EXPECT_EQ(far, 0) << "a rim of a few pixels";
  r.outline = Color::Clear();
  Picture bare = Render();
  for (int y = cy - 8; y <= cy + 8; ++y) EXPECT_FALSE(yellow(bare.At(cx, y))) << y;
}

}  // namespace
}  // namespace eng
