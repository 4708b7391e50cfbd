// Pictures of objects rendered once into textures: what a request takes from an object, how
// it is framed, and the pixels the renderer writes.
#include <gtest/gtest.h>

#include <cmath>

#include "GlSuite.h"
#include "TestWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Thumbnails.h"
#include "platform/window/Offscreen.h"

namespace eng {
namespace {

// An inactive template: a 0.2 m box standing on its origin, a 0.1 m box on top, and parts that
// never draw (an inactive child, a disabled renderer).
SceneObject& Sablona(test::TestWorld& tw, Color barva) {
  SceneObject& koren = tw.Create("Sablona");
  koren.GetTransform().SetPosition({3, 0, -2});
  SceneObject& telo = CreatePrimitive(tw.world, PrimitiveType::Cube, &koren);
  telo.GetTransform().SetLocalPosition({0, 0.1f, 0});
  telo.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
  Material& m = telo.GetComponent<MeshRenderer>()->GetMaterial();
  m.color = barva;
  m.lit = false;
  SceneObject& vrch = CreatePrimitive(tw.world, PrimitiveType::Cube, &koren);
  vrch.GetTransform().SetLocalPosition({0, 0.25f, 0});
  vrch.GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
  vrch.GetComponent<MeshRenderer>()->SetSharedMaterial(telo.GetComponent<MeshRenderer>()->SharedMaterial());
  SceneObject& skryty = CreatePrimitive(tw.world, PrimitiveType::Sphere, &koren);
  skryty.SetActive(false);
  SceneObject& vypnuty = CreatePrimitive(tw.world, PrimitiveType::Sphere, &koren);
  vypnuty.GetComponent<MeshRenderer>()->SetEnabled(false);
  koren.SetActive(false);
  return koren;
}

TEST(Thumbnails, ARequestTakesWhatWouldDrawAroundTheObjectsOriginOncePerKey) {
  test::TestWorld tw;
  SceneObject& s = Sablona(tw, Color::Red());
  Thumbnails& t = tw.world.Service<Thumbnails>();
  std::shared_ptr<Texture> tex = t.Request("Kostka", s, 64);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Width(), 64);
  EXPECT_EQ(tex->GetPixel(32, 32).a, 0) << "transparent until a renderer draws it";
  EXPECT_EQ(t.Request("Kostka", s, 64), tex) << "made once";
  ASSERT_EQ(t.PendingCount(), 1u);
  std::vector<ThumbnailRequest> r = t.TakePending();
  EXPECT_EQ(t.PendingCount(), 0u);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].items.size(), 2u) << "the two boxes; not the inactive child nor the disabled renderer";
  const Bounds b = r[0].ItemBounds();
  EXPECT_NEAR(b.Min().y, 0, 1e-4f) << "relative to the object's position";
  EXPECT_NEAR(b.Max().y, 0.3f, 1e-4f);
  EXPECT_NEAR(b.center.x, 0, 1e-4f);
  EXPECT_NEAR(b.center.z, 0, 1e-4f);
}

TEST(Thumbnails, TheFramingShowsEveryCornerAndFillsThePicture) {
  test::TestWorld tw;
  // A long, flat object seen from above and the side: the tightest fit of its corners.
  ThumbnailRequest r;
  r.items.push_back({Mesh::Builtin(PrimitiveType::Cube), nullptr, Mat4::Scale({0.6f, 0.05f, 0.2f})});
  r.target = std::make_shared<Texture>(32, 32);
  const ThumbnailRequest::Framing f = r.Frame();
  const Mat4 vp = f.projection * f.view;
  const Bounds b = r.ItemBounds();
  float nejvic = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 c = b.center + Vec3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                             (i & 4) ? b.extents.z : -b.extents.z);
    Vec4 clip = vp * Vec4(c, 1);
    ASSERT_GT(clip.w, 0) << "in front of the camera";
    const float x = clip.x / clip.w, y = clip.y / clip.w, z = clip.z / clip.w;
    EXPECT_LE(std::abs(x), 1 - r.margin + 1e-3f) << i;
    EXPECT_LE(std::abs(y), 1 - r.margin + 1e-3f) << i;
    EXPECT_LE(std::abs(z), 1.0f) << "between the near and far planes; corner " << i;
    nejvic = std::max({nejvic, std::abs(x), std::abs(y)});
  }
  EXPECT_GT(nejvic, 1 - r.margin - 0.01f) << "as near as the corners allow";
}

class ThumbnailsPixelTest : public GlSuite {
 protected:
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
  }
};

TEST_F(ThumbnailsPixelTest, TheNextFrameDrawsThePictureIntoTheTextureOnce) {
  test::TestWorld tw;
  SceneObject& s = Sablona(tw, Color::Red());
  std::shared_ptr<Texture> tex = tw.world.Service<Thumbnails>().Request("Kostka", s, 64);
  const uint64_t pred = tex->Version();
  tw.Step();
  int w = 0, h = 0;
  renderer_->Render(tw.world, w, h);
  EXPECT_EQ(tw.world.Service<Thumbnails>().PendingCount(), 0u);
  EXPECT_NE(tex->Version(), pred) << "the pixels were written";
  const Color stred = tex->GetPixel(32, 36);
  EXPECT_GT(stred.r, 0.9f) << stred.r << " " << stred.g << " " << stred.b << " " << stred.a;
  EXPECT_LT(stred.g, 0.1f);
  EXPECT_GT(stred.a, 0.99f) << "the object is opaque";
  EXPECT_EQ(tex->GetPixel(1, 1).a, 0) << "the background stays transparent";
  // The top box stands above the body: the picture's upper part (row 0 is the top) has red
  // in its middle column, the lower corners none.
  bool nahore = false;
  for (int y = 4; y < 24; ++y) nahore = nahore || tex->GetPixel(32, y).a > 0.5f;
  EXPECT_TRUE(nahore) << "the top box is in the picture";
  const uint64_t hotovo = tex->Version();
  renderer_->Render(tw.world, w, h);
  EXPECT_EQ(tex->Version(), hotovo) << "drawn once";
}

}  // namespace
}  // namespace eng
