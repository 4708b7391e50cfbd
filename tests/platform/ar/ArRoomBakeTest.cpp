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

// The baked light of a surface at a point.
ArBakedLight At(const ArFeedMesh& mesh, const ArRoom& room, const std::string& surface, Vec3 p) {
  int index = room.FindSurface(surface);
  EXPECT_GE(index, 0) << surface;
  return mesh.LightAt(room, index, p);
}

TEST(ArRoomBake, TrianglesCoverEverySurfaceFaceOutAndTheLightMapKeepsSurfacesApart) {
  ArRoom room = FloorAndCube();
  ArBakeSettings settings;
  settings.cellSize = 0.25f;
  ArFeedMesh mesh = BakeFeedMesh(room, 0, settings);
  ASSERT_EQ(mesh.parts.size(), room.surfaces.size());
  ASSERT_EQ(mesh.light.size(), static_cast<size_t>(mesh.lightWidth * mesh.lightHeight * 4));
  for (size_t k = 0; k < mesh.parts.size(); ++k) {
    const ArFeedPart& part = mesh.parts[k];
    const ArSurface& s = room.surfaces[static_cast<size_t>(part.surface)];
    SCOPED_TRACE(s.name);
    float area = 0;
    for (uint32_t i = part.first; i + 2 < part.first + part.count; i += 3) {
      Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
           c = mesh.vertices[mesh.indices[i + 2]].position;
      area += Vec3::Cross(b - a, c - a).Magnitude() * 0.5f;
      // Clockwise seen from the surface's front, like every front face.
      EXPECT_GT(Vec3::Dot(argeom::PolygonNormal({a, b, c}), s.normal), 0.99f);
    }
    EXPECT_NEAR(area, s.area, 1e-3f);
    // A sample every quarter metre, edges included: 17 x 17 on the 4 m floor, 5 x 5 on a face.
    EXPECT_EQ(part.columns, s.name == "floor" ? 17 : 5);
    EXPECT_EQ(part.rows, s.name == "floor" ? 17 : 5);
    // Inside the map, with a free texel around it so that filtering never mixes two surfaces.
    EXPECT_GE(part.x0, 1);
    EXPECT_GE(part.y0, 1);
    EXPECT_LE(part.x0 + part.columns, mesh.lightWidth - 1);
    EXPECT_LE(part.y0 + part.rows, mesh.lightHeight - 1);
    for (size_t j = 0; j < k; ++j) {
      const ArFeedPart& o = mesh.parts[j];
      bool apart = part.x0 >= o.x0 + o.columns + 1 || o.x0 >= part.x0 + part.columns + 1 ||
                   part.y0 >= o.y0 + o.rows + 1 || o.y0 >= part.y0 + part.rows + 1;
      EXPECT_TRUE(apart) << "overlaps " << room.surfaces[static_cast<size_t>(o.surface)].name;
    }
    // Each corner vertex looks up the centre of its corner sample.
    for (uint32_t i = part.first; i < part.first + part.count; ++i) {
      const ArFeedVertex& v = mesh.vertices[mesh.indices[i]];
      float tx = v.lightUv.x * static_cast<float>(mesh.lightWidth) - 0.5f - static_cast<float>(part.x0);
      float ty = v.lightUv.y * static_cast<float>(mesh.lightHeight) - 0.5f - static_cast<float>(part.y0);
      EXPECT_NEAR(tx - std::round(tx), 0, 1e-3f);
      EXPECT_NEAR(ty - std::round(ty), 0, 1e-3f);
      EXPECT_GE(std::round(tx), 0);
      EXPECT_LE(std::round(tx), part.columns - 1);
    }
  }
  // The floor's texture starts at its corner and repeats every half metre.
  const ArSurface& floor = room.surfaces[0];
  for (uint32_t i = mesh.parts[0].first; i < mesh.parts[0].first + mesh.parts[0].count; ++i) {
    const ArFeedVertex& v = mesh.vertices[mesh.indices[i]];
    Vec2 p = floor.frame.ToPlane(v.position) - mesh.parts[0].origin;
    EXPECT_NEAR(v.uv.x, p.x / 0.5f, 1e-4f);
    EXPECT_NEAR(v.uv.y, p.y / 0.5f, 1e-4f);
    EXPECT_GE(v.uv.x, -1e-4f);
    EXPECT_LE(v.uv.x, 8 + 1e-3f);
  }
}

TEST(ArRoomBake, FurnitureShadesTheAmbientLightNearItAndBlocksTheLight) {
  ArRoom room = FloorAndCube();
  ArFeedMesh mesh = BakeFeedMesh(room);
  // Far from the cube the floor sees the whole sky and the whole light.
  const ArBakedLight open = At(mesh, room, "floor", {1.8f, 0, 1.8f});
  EXPECT_NEAR(open.ambient, 1, 1e-4f);
  EXPECT_NEAR(open.direct[0], 1, 1e-4f);
  // Beside the cube's foot less ambient light arrives, and less still at the bottom of its side
  // than at its top.
  const ArBakedLight foot = At(mesh, room, "floor", {0.6f, 0, 0});
  EXPECT_LT(foot.ambient, 0.85f);
  const ArBakedLight low = At(mesh, room, "cube/right", {0.5f, 0.1f, 0});
  const ArBakedLight high = At(mesh, room, "cube/right", {0.5f, 0.9f, 0});
  EXPECT_LT(low.ambient, high.ambient - 0.1f);
  // Under the light straight down the floor right at the cube's edge is in its soft shadow
  // (part of the light's cone), and a hand's width further out it is lit again.
  EXPECT_LT(At(mesh, room, "floor", {0.5f, 0, 0}).direct[0], 0.9f);
  EXPECT_GT(At(mesh, room, "floor", {0.9f, 0, 0}).direct[0], 0.99f);
  // The cube's top is lit; its sides face away from the light and keep the full share.
  EXPECT_NEAR(At(mesh, room, "cube/top", {0, 1, 0}).direct[0], 1, 1e-4f);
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
  EXPECT_LT(At(mesh, room, "floor", {1.0f, 0, 0}).direct[0], 0.2f);
  EXPECT_GT(At(mesh, room, "floor", {-1.0f, 0, 0}).direct[0], 0.99f);
  EXPECT_GT(At(mesh, room, "floor", {1.8f, 0, 1.8f}).direct[0], 0.99f);
}

TEST(ArRoomBake, ShippedRoomBakesEverySurfaceWithinItsLimits) {
  ArRoomResult loaded = LoadRoom(kDefaultRoomName, TT_DATA_DIR);
  ASSERT_TRUE(loaded) << loaded.error;
  ArFeedMesh mesh = BakeFeedMesh(*loaded.room);
  EXPECT_EQ(mesh.parts.size(), loaded.room->surfaces.size());
  // Every sample a share between 0 and 1 is what the bytes hold by construction; the map's
  // size stays small.
  EXPECT_LE(mesh.lightWidth * mesh.lightHeight, 256 * 256);
  // The coffee table's shadow of the window light lies on the floor behind it.
  const ArRoom& room = *loaded.room;
  int window = -1;
  for (size_t i = 0; i < room.lights.size(); ++i)
    if (room.lights[i].name == "window") window = static_cast<int>(i);
  ASSERT_GE(window, 0);
  EXPECT_LT(At(mesh, room, "floor", {0.2f, 0, 0.75f}).direct[window], 0.5f);
  EXPECT_GT(At(mesh, room, "floor", {0.2f, 0, -0.6f}).direct[window], 0.95f);
  // The floor between the coffee table's legs lies in the shadow of its top under the ceiling
  // lamp, and gets less of the ambient light than the open floor; the legs' feet are darker still.
  ASSERT_EQ(room.lights[0].name, "ceiling-lamp");
  const ArBakedLight under = At(mesh, room, "floor", {0, 0, 0.3f});
  const ArBakedLight open = At(mesh, room, "floor", {0, 0, -1.2f});
  EXPECT_LT(under.direct[0], 0.5f);
  EXPECT_GT(open.direct[0], 0.95f);
  EXPECT_LT(under.ambient, open.ambient - 0.02f);
  EXPECT_LT(At(mesh, room, "coffee-table/leg-front-left/front", {-0.445f, 0.02f, 0.055f}).ambient,
            At(mesh, room, "coffee-table/leg-front-left/front", {-0.445f, 0.3f, 0.055f}).ambient);
}

// A room far larger than a living room (a hall of a hundred boxes on a 100 m floor) still bakes
// into a light map of a size every GL takes: its samples simply lie further apart.
TEST(ArRoomBake, AHugeRoomGetsACoarserLightMapNotAnOversizedOne) {
  ArRoom room;
  ArSurface floor;
  floor.name = "floor";
  floor.vertices = {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}};
  room.surfaces.push_back(floor);
  for (int i = 0; i < 100; ++i) {
    float x = -45.0f + 9.0f * static_cast<float>(i % 10), z = -45.0f + 9.0f * static_cast<float>(i / 10);
    AddBox(room, "box" + std::to_string(i), {x, 0, z}, {x + 8, 8, z + 8}, Color::Gray(), 0.5f, 0.5f);
  }
  room.Finish();
  ArBakeSettings quick;
  quick.ambientRays = 1;
  quick.shadowRays = 1;
  ArFeedMesh mesh = BakeFeedMesh(room, 0, quick);
  EXPECT_EQ(mesh.lightWidth, 256);
  EXPECT_LE(mesh.lightHeight, 2048);
  EXPECT_EQ(mesh.parts.size(), room.surfaces.size());
  for (const ArFeedPart& part : mesh.parts) {
    EXPECT_LE(part.x0 + part.columns, mesh.lightWidth - 1);
    EXPECT_LE(part.y0 + part.rows, mesh.lightHeight - 1);
  }
}

}  // namespace
}  // namespace eng
