// The navigation mesh on its own: building from world triangles, tile budgets, point and
// path queries.
#include <gtest/gtest.h>

#include "platform/math/Mat4.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

using namespace eng;

namespace {

constexpr uint64_t kFloor = 1, kWall = 2, kIsland = 3;

// Appends the box's triangles around the origin and lets the matrix place them, so size means full
// edge lengths, not half extents. The id is the source's key: a second call with the same id
// replaces the earlier box, which is how a test below moves an obstacle.
void SetBox(NavMesh& mesh, uint64_t id, NavSourceKind kind, Vec3 center, Vec3 size, Quat rotation = Quat::Identity()) {
  NavTriangles tris;
  AppendBox(tris, Vec3::Zero(), size, Mat4::TRS(center, rotation, Vec3::One()));
  mesh.SetSource(id, kind, tris.vertices, tris.indices);
}

// A 1 m floor, its top at y = 0.01, centred on the origin.
void AddFloor(NavMesh& mesh) { SetBox(mesh, kFloor, NavSourceKind::Walkable, {0, 0, 0}, {1, 0.02f, 1}); }
// A wall across the middle, 0.6 m wide, leaving a way round at both ends.
void AddWall(NavMesh& mesh) { SetBox(mesh, kWall, NavSourceKind::Obstacle, {0, 0.06f, 0}, {0.6f, 0.1f, 0.04f}); }

}  // namespace

// The floor reaches 0.5 m from the origin on x and z, and the mesh has to stop one agent radius
// short of that. The tolerances allow for the mesh being built from cells rather than following
// the exact edge.
TEST(NavMeshBuild, FloorBecomesWalkableInsideTheAgentRadius) {
  NavMesh mesh;
  AddFloor(mesh);
  // Setting a source just marks tiles as pending. The geometry reaches queries and counts after
  // Update.
  EXPECT_GT(mesh.PendingTileCount(), 0);
  EXPECT_EQ(mesh.TileCount(), 0) << "nothing is built before Update";
  mesh.Update();
  ASSERT_TRUE(mesh.UpToDate());
  EXPECT_GT(mesh.PolygonCount(), 0);

  Bounds b = mesh.MeshBounds();
  float r = mesh.Settings().agentRadius;
  EXPECT_NEAR(b.Max().x, 0.5f - r, 0.015f) << "the edge is cut back by the radius";
  EXPECT_NEAR(b.Min().z, -0.5f + r, 0.015f);
  EXPECT_NEAR(b.Max().y, 0.01f, mesh.Settings().cellHeight * 2) << "the walkable top of the floor";
}

TEST(NavMeshBuild, RebuildsAtMostTheBudgetPerUpdate) {
  NavMesh mesh;
  AddFloor(mesh);
  int pending = mesh.PendingTileCount();
  ASSERT_GT(pending, 2);
  // Update returns how many tiles it rebuilt. A positive argument caps that number, while 0 lifts
  // the cap, so the call after this one finishes the remaining pending - 2 tiles.
  EXPECT_EQ(mesh.Update(2), 2);
  EXPECT_EQ(mesh.PendingTileCount(), pending - 2);
  EXPECT_EQ(mesh.Update(0), pending - 2);
  EXPECT_TRUE(mesh.UpToDate());

  // Moving a small obstacle marks only the tiles under its old and new place.
  SetBox(mesh, kWall, NavSourceKind::Obstacle, {0.3f, 0.06f, 0.3f}, {0.05f, 0.1f, 0.05f});
  // Clears the tiles marked by the first placement, so the count below comes from the move alone.
  // It is compared with the whole floor's count taken at the start.
  mesh.Update();
  SetBox(mesh, kWall, NavSourceKind::Obstacle, {0.3f, 0.06f, 0.25f}, {0.05f, 0.1f, 0.05f});
  EXPECT_GT(mesh.PendingTileCount(), 0);
  EXPECT_LT(mesh.PendingTileCount(), pending);
}

TEST(NavMeshBuild, SteepAndObstacleFacesAreNotWalkable) {
  NavMesh mesh;
  // A ramp tilted 60 degrees is too steep with the default 45 degree limit.
  SetBox(mesh, kFloor, NavSourceKind::Walkable, {0, 0, 0}, {0.6f, 0.02f, 0.6f}, Quat::Euler(60, 0, 0));
  mesh.Update();
  EXPECT_EQ(mesh.PolygonCount(), 0);

  // The block spans y = 0.01 to 0.07, so it stands right on the floor's top. A 0.03 m search from
  // its top cannot reach the floor 0.06 m below. The second probe at 0.4 lies between the block's
  // side at 0.2 and the cut-back floor edge.
  NavMesh flat;
  AddFloor(flat);
  // A wide, low block marked as an obstacle: its top is not floor.
  SetBox(flat, kWall, NavSourceKind::Obstacle, {0, 0.04f, 0}, {0.4f, 0.06f, 0.4f});
  flat.Update();
  EXPECT_FALSE(flat.SamplePosition({0, 0.07f, 0}, 0.03f)) << "no floor on the obstacle";
  EXPECT_TRUE(flat.SamplePosition({0.4f, 0.02f, 0.4f}, 0.03f)) << "floor beside it";
}

TEST(NavMeshQuery, NearestPointWithinTheGivenDistanceOnly) {
  NavMesh mesh;
  AddFloor(mesh);
  mesh.Update();
  // The expected distance counts just for cases with found set. From 1.3 the edge at 0.45 is 0.85
  // m away; from 1.6 it is 1.15 m away, past the 1 m limit.
  struct Case {
    Vec3 point;
    bool found;
    float distance;
  };
  const Case cases[] = {
      {{0.1f, 0.5f, 0.1f}, true, 0.49f},   // straight above the floor
      {{0.1f, 0.99f, 0.1f}, true, 0.98f},  // just inside 1 m
      {{0.1f, 1.2f, 0.1f}, false, 0},      // above, beyond 1 m
      {{1.3f, 0.01f, 0}, true, 0.85f},     // beside the floor: its edge is at 0.45
      {{1.6f, 0.01f, 0}, false, 0},        // beside, beyond 1 m
  };
  for (const Case& c : cases) {
    auto hit = mesh.SamplePosition(c.point, 1.0f);
    ASSERT_EQ(hit.has_value(), c.found) << c.point.ToString();
    // A miss that was expected ends here, because the checks below dereference the hit.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 0.02f) << c.point.ToString();
    EXPECT_NEAR(hit->distance, Vec3::Distance(hit->position, c.point), 1e-4f);
  }
}

TEST(NavMeshQuery, PathGoesAroundAnObstacleAndStraightOnceItIsRemoved) {
  NavMesh mesh;
  AddFloor(mesh);
  AddWall(mesh);
  mesh.Update();
  Vec3 from{0, 0.01f, -0.3f}, to{0, 0.01f, 0.3f};
  NavPath path = mesh.CalculatePath(from, to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "it has to turn round an end of the wall";
  // Straight across is 0.6 m. Even bending at the bare wall end (0.3, 0) gives 2 * sqrt(0.3² +
  // 0.3²), about 0.85 m, so a real detour clears 0.8.
  EXPECT_GT(path.Length(), 0.6f + 0.2f);
  // Skips the first and last corners, which are the path's ends at x = 0. Writing i + 1 < size
  // avoids the unsigned wrap that size - 1 would have on an empty list.
  for (size_t i = 1; i + 1 < path.corners.size(); ++i)
    EXPECT_GE(std::fabs(path.corners[i].x), 0.3f) << "turning points lie beyond the wall's ends";
  EXPECT_NEAR(Vec3::Distance(path.corners.back(), to), 0, 0.01f);

  mesh.RemoveSource(kWall);
  // The wall's tiles have to be rebuilt before the path can run straight.
  mesh.Update();
  path = mesh.CalculatePath(from, to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_NEAR(path.Length(), 0.6f, 0.01f) << "straight across";
  for (const Vec3& c : path.corners) EXPECT_NEAR(c.x, 0, 0.005f);
}

TEST(NavMeshQuery, IslandGivesPartialAndOffMeshGivesInvalid) {
  NavMesh mesh;
  AddFloor(mesh);
  SetBox(mesh, kIsland, NavSourceKind::Walkable, {0.8f, 0, 0}, {0.3f, 0.02f, 0.3f});
  mesh.Update();
  // Shows that the target lies on the mesh, so the Partial result below comes from the gap between
  // x = 0.5 and 0.65 and not from a target that could not be placed.
  ASSERT_TRUE(mesh.SamplePosition({0.8f, 0.01f, 0}, 0.01f)) << "the island has its own floor";

  NavPath toIsland = mesh.CalculatePath({0, 0.01f, 0}, {0.8f, 0.01f, 0});
  EXPECT_EQ(toIsland.status, NavPathStatus::Partial);
  ASSERT_FALSE(toIsland.corners.empty());
  EXPECT_LT(toIsland.corners.back().x, 0.5f) << "ends on the main floor, at its nearest point to the target";
  EXPECT_GT(toIsland.corners.back().x, 0.4f);

  // x = 3 is about 2 m from the nearest floor. An end that far off gives Invalid rather than
  // Partial, whether it is the target or the start.
  EXPECT_EQ(mesh.CalculatePath({0, 0.01f, 0}, {3, 0, 0}).status, NavPathStatus::Invalid);
  EXPECT_EQ(mesh.CalculatePath({3, 0, 0}, {0, 0.01f, 0}).status, NavPathStatus::Invalid);
  EXPECT_TRUE(mesh.CalculatePath({3, 0, 0}, {0, 0.01f, 0}).corners.empty());
}

TEST(NavMeshBuild, WorksAtNegativeCoordinatesAndAfterSettingsChange) {
  NavMesh mesh;
  SetBox(mesh, kFloor, NavSourceKind::Walkable, {-3.2f, -0.7f, -5.1f}, {1, 0.02f, 1});
  mesh.Update();
  EXPECT_TRUE(mesh.SamplePosition({-3.2f, -0.69f, -5.1f}, 0.01f));
  EXPECT_EQ(mesh.CalculatePath({-3.5f, -0.69f, -5.4f}, {-2.9f, -0.69f, -4.8f}).status, NavPathStatus::Complete);

  NavBuildSettings wide = mesh.Settings();
  wide.agentRadius = 0.1f;
  // The tiles go but the sources stay: the Update below rebuilds the floor without another
  // SetSource. With the wider radius its edge lies at -3.2 + 0.5 - 0.1 = -2.8.
  mesh.SetSettings(wide);
  EXPECT_EQ(mesh.TileCount(), 0) << "new settings drop the old tiles";
  mesh.Update();
  EXPECT_NEAR(mesh.MeshBounds().Max().x, -3.2f + 0.5f - 0.1f, 0.015f);
}
