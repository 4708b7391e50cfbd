// The room's baked light: cells, texture coordinates, ambient shading and soft shadows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ar/ArGeometry.h"
#include "platform/ar/ArRoom.h"
#include "platform/ar/ArRoomBake.h"

namespace eng {
namespace {

// A 4 x 4 m floor with a 1 m cube of furniture standing in the middle and one light straight
// down.
ArRoom FloorAndCube() {
  ArRoom room;
  ArSurface floor;
  floor.name = "floor";
  floor.vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
  floor.textureSize = {0.5f, 0.5f};
  room.surfaces.push_back(floor);
  AddBox(room, "cube", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, Color::Gray(), 0.8f, 0.5f);
  ArRoomLight down;
  down.base.direction = {0, -1, 0};
  room.lights.push_back(down);
  room.Finish();
  return room;
}

// The baked vertex of a surface nearest to a point.
const ArFeedVertex& Nearest(const ArFeedMesh& mesh, const ArRoom& room, const std::string& surface, Vec3 p) {
  const ArFeedVertex* best = nullptr;
  for (const ArFeedPart& part : mesh.parts) {
    if (room.surfaces[static_cast<size_t>(part.surface)].name != surface) continue;
    for (uint32_t k = part.first; k < part.first + part.count; ++k) {
      const ArFeedVertex& v = mesh.vertices[mesh.indices[k]];
      if (best == nullptr || Vec3::Distance(v.position, p) < Vec3::Distance(best->position, p)) best = &v;
    }
  }
  EXPECT_NE(best, nullptr) << surface;
  return *best;
}

TEST(ArRoomBake, CellsCoverEverySurfaceFaceOutAndRepeatTheTexture) {
  ArRoom room = FloorAndCube();
  ArBakeSettings settings;
  settings.cellSize = 0.25f;
  ArFeedMesh mesh = BakeFeedMesh(room, 0, settings);
  ASSERT_EQ(mesh.parts.size(), room.surfaces.size());
  for (const ArFeedPart& part : mesh.parts) {
    const ArSurface& s = room.surfaces[static_cast<size_t>(part.surface)];
    SCOPED_TRACE(s.name);
    float area = 0;
    for (uint32_t k = part.first; k + 2 < part.first + part.count; k += 3) {
      Vec3 a = mesh.vertices[mesh.indices[k]].position, b = mesh.vertices[mesh.indices[k + 1]].position,
           c = mesh.vertices[mesh.indices[k + 2]].position;
      area += Vec3::Cross(b - a, c - a).Magnitude() * 0.5f;
      // Clockwise seen from the surface's front, like every front face.
      EXPECT_GT(Vec3::Dot(argeom::PolygonNormal({a, b, c}), s.normal), 0.99f);
    }
    EXPECT_NEAR(area, s.area, 1e-3f);
    // No cell larger than asked: 16 x 16 on the floor, 4 x 4 on each face of the cube.
    EXPECT_EQ(part.count, static_cast<uint32_t>(s.name == "floor" ? 16 * 16 * 6 : 4 * 4 * 6));
  }
  // The floor's texture starts at its corner and repeats every half metre.
  const ArFeedVertex& corner = Nearest(mesh, room, "floor", {-2, 0, -2});
  const ArFeedVertex& far = Nearest(mesh, room, "floor", {2, 0, 2});
  EXPECT_NEAR(corner.uv.x, 0, 1e-4f);
  EXPECT_NEAR(corner.uv.y, 0, 1e-4f);
  EXPECT_NEAR(std::fabs(far.uv.x), 8, 1e-3f);
  EXPECT_NEAR(std::fabs(far.uv.y), 8, 1e-3f);
}

TEST(ArRoomBake, FurnitureShadesTheAmbientLightNearItAndBlocksTheLight) {
  ArRoom room = FloorAndCube();
  ArFeedMesh mesh = BakeFeedMesh(room);
  // Far from the cube the floor sees the whole sky and the whole light.
  const ArFeedVertex& open = Nearest(mesh, room, "floor", {1.8f, 0, 1.8f});
  EXPECT_NEAR(open.ambient, 1, 1e-4f);
  EXPECT_NEAR(open.direct[0], 1, 1e-4f);
  // Beside the cube's foot less ambient light arrives, and less still at the bottom of its side
  // than at its top.
  const ArFeedVertex& foot = Nearest(mesh, room, "floor", {0.6f, 0, 0});
  EXPECT_LT(foot.ambient, 0.85f);
  const ArFeedVertex& low = Nearest(mesh, room, "cube/right", {0.5f, 0.1f, 0});
  const ArFeedVertex& high = Nearest(mesh, room, "cube/right", {0.5f, 0.9f, 0});
  EXPECT_LT(low.ambient, high.ambient - 0.1f);
  // Under the light straight down the floor right at the cube's edge is in its soft shadow
  // (part of the light's cone), and a hand's width further out it is lit again.
  EXPECT_LT(Nearest(mesh, room, "floor", {0.5f, 0, 0}).direct[0], 0.9f);
  EXPECT_GT(Nearest(mesh, room, "floor", {0.9f, 0, 0}).direct[0], 0.99f);
  // The cube's top is lit; its sides face away from the light and keep the full share.
  EXPECT_NEAR(Nearest(mesh, room, "cube/top", {0, 1, 0}).direct[0], 1, 1e-4f);
}

TEST(ArRoomBake, AslantLightCastsTheShadowAwayFromItAndOnlyFurnitureBlocksIt) {
  ArRoom room = FloorAndCube();
  // The light comes from -X, 45 degrees up: the shadow falls on +X of the cube, about 1 m long.
  room.lights[0].base.direction = Vec3(1, -1, 0).Normalized();
  // A wall above the whole floor, facing down: not furniture, so it casts nothing.
  ArSurface ceiling;
  ceiling.name = "ceiling";
  ceiling.vertices = {{2, 3, -2}, {2, 3, 2}, {-2, 3, 2}, {-2, 3, -2}};
  room.surfaces.push_back(ceiling);
  room.Finish();
  ArFeedMesh mesh = BakeFeedMesh(room);
  EXPECT_LT(Nearest(mesh, room, "floor", {1.0f, 0, 0}).direct[0], 0.2f);
  EXPECT_GT(Nearest(mesh, room, "floor", {-1.0f, 0, 0}).direct[0], 0.99f);
  EXPECT_GT(Nearest(mesh, room, "floor", {1.8f, 0, 1.8f}).direct[0], 0.99f);
}

TEST(ArRoomBake, ShippedRoomBakesEverySurfaceWithinItsLimits) {
  ArRoomResult loaded = LoadRoom(kDefaultRoomName, TT_DATA_DIR);
  ASSERT_TRUE(loaded) << loaded.error;
  ArFeedMesh mesh = BakeFeedMesh(*loaded.room);
  EXPECT_EQ(mesh.parts.size(), loaded.room->surfaces.size());
  for (const ArFeedVertex& v : mesh.vertices) {
    ASSERT_GE(v.ambient, 0.0f);
    ASSERT_LE(v.ambient, 1.0f);
    for (float d : v.direct) {
      ASSERT_GE(d, 0.0f);
      ASSERT_LE(d, 1.0f);
    }
  }
  // The coffee table's shadow of the window light lies on the floor behind it.
  const ArRoom& room = *loaded.room;
  int window = -1;
  for (size_t i = 0; i < room.lights.size(); ++i)
    if (room.lights[i].name == "window") window = static_cast<int>(i);
  ASSERT_GE(window, 0);
  EXPECT_LT(Nearest(mesh, room, "floor", {0.2f, 0, 0.75f}).direct[window], 0.5f);
  EXPECT_GT(Nearest(mesh, room, "floor", {0.2f, 0, -0.6f}).direct[window], 0.95f);
}

}  // namespace
}  // namespace eng
