#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace eng {
namespace {

struct PrimitiveCase {
  PrimitiveType type;
  Vec3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// The triangles wind clockwise seen from outside: each face normal agrees with the vertex
// normals and, for a closed shape round the origin, points away from the centre.
void ExpectOutwardWinding(const Mesh& mesh, bool closed) {
  ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
  const auto& v = mesh.Vertices();
  const auto& t = mesh.Triangles();
  ASSERT_GT(t.size(), 0u);
  for (size_t i = 0; i < t.size(); i += 3) {
    Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    Vec3 face = Vec3::Cross(b - a, c - a);
    if (face.Magnitude() < 1e-9f) continue;  // degenerate pole triangles
    Vec3 centroid = (a + b + c) / 3.0f;
    Vec3 avgNormal = mesh.Normals()[t[i]] + mesh.Normals()[t[i + 1]] + mesh.Normals()[t[i + 2]];
    EXPECT_GT(Vec3::Dot(face, avgNormal), 0) << "triangle " << i / 3;
    if (closed) {
      EXPECT_GT(Vec3::Dot(face, centroid), 0) << "triangle " << i / 3;
    }
  }
}

// Every primitive has its documented size and winds outwards.
TEST_P(PrimitiveTest, SizeAndOutwardWinding) {
  auto mesh = Mesh::CreatePrimitive(GetParam().type);
  Vec3 size = mesh->GetBounds().Size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-3);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-3);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-3);
  ExpectOutwardWinding(*mesh, GetParam().type != PrimitiveType::Plane && GetParam().type != PrimitiveType::Quad);
}

// A rounded box keeps its size, winds outwards, and every vertex lies on the rounded surface:
// at the radius from the box shrunk by the radius (so no sharp corner is left). Narrowed at the
// top it is topScale as wide there and as wide as asked at the bottom.
TEST(MeshTest, RoundedBoxIsRoundedAndNarrowsToItsTop) {
  const Vec3 size{0.06f, 0.02f, 0.125f};
  const float r = 0.006f;
  auto box = Mesh::CreateRoundedBox(size, r, 4);
  EXPECT_NEAR(box->GetBounds().Size().x, size.x, 1e-5);
  EXPECT_NEAR(box->GetBounds().Size().y, size.y, 1e-5);
  EXPECT_NEAR(box->GetBounds().Size().z, size.z, 1e-5);
  ExpectOutwardWinding(*box, true);
  const Vec3 inner = size * 0.5f - Vec3{r, r, r};
  for (const Vec3& p : box->Vertices()) {
    const Vec3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                 std::clamp(p.z, -inner.z, inner.z)};
    EXPECT_NEAR((p - q).Magnitude(), r, 1e-5) << p.x << " " << p.y << " " << p.z;
  }

  auto cabin = Mesh::CreateRoundedBox({1, 1, 1}, 0.1f, 4, 0.6f);
  ExpectOutwardWinding(*cabin, true);
  float top = 0, bottom = 0;
  for (const Vec3& p : cabin->Vertices()) {
    if (p.y > 0.499f) top = std::max(top, std::abs(p.x));
    if (p.y < -0.499f) bottom = std::max(bottom, std::abs(p.x));
  }
  ASSERT_GT(bottom, 0.2f);
  EXPECT_NEAR(top / bottom, 0.6f, 1e-4) << "the flat top is 0.6 as wide as the flat bottom";
  EXPECT_NEAR(cabin->GetBounds().Size().y, 1, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}}));

TEST(MeshTest, BuiltFromVerticesWithValidation) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_EQ(m.TriangleCount(), 0);
  ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
  m.RecalculateNormals();
  // Clockwise from -Z: the normal faces -Z.
  EXPECT_NEAR(m.Normals()[0].z, -1, 1e-5);
  EXPECT_EQ(m.GetBounds().Max(), Vec3(1, 1, 0));
  uint64_t v = m.Version();
  m.SetUv({{0, 0}, {0, 1}, {1, 0}});
  EXPECT_GT(m.Version(), v);
}

TEST(TextureTest, DecodesPngAndRefusesGarbage) {
  // A 2x1 PNG: a red and a half-transparent blue pixel.
  const uint8_t png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                         0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                         0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                         0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
                         0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  auto tex = Texture::LoadFromMemory(png, sizeof(png), "pair");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Width(), 2);
  EXPECT_EQ(tex->Height(), 1);
  EXPECT_NEAR(tex->GetPixel(0, 0).r, 1, 1e-3);
  EXPECT_NEAR(tex->GetPixel(1, 0).b, 1, 1e-3);
  EXPECT_NEAR(tex->GetPixel(1, 0).a, 0.5f, 0.01f);

  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture::LoadFromMemory(junk, sizeof(junk), "junk"), nullptr);
  auto sprite = Sprite::Create(tex);
  EXPECT_EQ(sprite->Size(), Vec2(2, 1));
}

}  // namespace
}  // namespace eng
