#include "platform/render/ShadowFootprint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"

namespace eng {
namespace {

// A loop standing on its foot: a ring of radius r in the X-Y plane, 4 cm deep in Z.
Mesh Ring(float r) {
  std::vector<Vec3> v;
  for (int i = 0; i < 64; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 64.0f;
    for (float z : {-0.02f, 0.02f}) v.push_back({r * std::cos(a), r + r * std::sin(a), z});
  }
  Mesh m;
  m.SetVertices(v);
  return m;
}

Mesh Box() {
  Mesh m;
  std::vector<Vec3> v;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) v.push_back({x, y, z});
  m.SetVertices(v);
  return m;
}

TEST(ShadowFootprintTest, ABoxStandsOnItsWholeBase) {
  const Mat4 model = Mat4::TRS({1, 0.05f, 2}, Quat::Identity(), {0.2f, 0.1f, 0.3f});
  const Bounds f = ShadowFootprint(Box(), model);
  EXPECT_NEAR(f.center.x, 1, 1e-5);
  EXPECT_NEAR(f.center.z, 2, 1e-5);
  EXPECT_NEAR(f.extents.x, 0.1f, 1e-5);
  EXPECT_NEAR(f.extents.z, 0.15f, 1e-5);
  EXPECT_NEAR(f.Min().y, 0, 1e-5);
}

TEST(ShadowFootprintTest, ALoopStandsOnItsFootWhicheverWayItIsTurned) {
  const float r = 0.2f;
  for (float yaw : {0.0f, 90.0f}) {
    SCOPED_TRACE(yaw);
    const Mat4 model = Mat4::TRS({0.5f, 0, 0}, Quat::Euler(0, yaw, 0), Vec3::One());
    const Bounds f = ShadowFootprint(Ring(r), model);
    // Across the ring: a small part of its 40 cm around the foot; along its depth: all 4 cm.
    const float across = yaw == 0 ? f.extents.x : f.extents.z;
    const float depth = yaw == 0 ? f.extents.z : f.extents.x;
    EXPECT_LT(across, 0.5f * r);
    EXPECT_GT(across, 0.0f);
    EXPECT_NEAR(depth, 0.02f, 1e-4);
    EXPECT_NEAR(f.center.x, 0.5f, 1e-4);
    EXPECT_LE(f.Max().y, kShadowSliceMax + 1e-5);
  }
}

TEST(ShadowFootprintTest, AMeshWithoutVerticesIsAPoint) {
  const Bounds f = ShadowFootprint(Mesh(), Mat4::TRS({3, 1, 2}, Quat::Identity(), Vec3::One()));
  EXPECT_EQ(f.extents, Vec3::Zero());
  EXPECT_NEAR(f.center.x, 3, 1e-6);
}

}  // namespace
}  // namespace eng
