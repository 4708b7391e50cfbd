// Navigation through our layer against the same work done with raw Recast/Detour calls:
// building a 1 m table-top floor with ten obstacles, and 1,000 path queries on it.
// Both sides use the same triangles, the same build settings and the same query points.
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Random.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshImpl.h"

using namespace eng;

namespace {

// One piece of the scene as both builds receive it: triangles already in world space, and whether
// they can be walked on or only block.
struct Box {
  NavSourceKind kind;
  NavTriangles tris;
};

// The floor and ten obstacles of assorted sizes and turns, all within the 1 m square.
std::vector<Box> Scene() {
  std::vector<Box> boxes;
  // The placement is baked into the vertices here, so neither side has to apply a transform and
  // both get identical numbers.
  auto add = [&](NavSourceKind kind, Vec3 c, Vec3 size, float yaw) {
    Box b{kind, {}};
    AppendBox(b.tris, Vec3::Zero(), size, Mat4::TRS(c, Quat::Euler(0, yaw, 0), Vec3::One()));
    boxes.push_back(std::move(b));
  };
  add(NavSourceKind::Walkable, {0, 0, 0}, {1, 0.02f, 1}, 0);
  // Each row is x, z, size along x, size along z, yaw in degrees. The height is the same for all:
  // centre 0.05 and size 0.08 span 0.01 to 0.09, so every obstacle stands on the floor's top at
  // 0.01.
  const float obstacles[10][5] = {
      {-0.30f, -0.30f, 0.10f, 0.08f, 0}, {0.25f, -0.32f, 0.15f, 0.05f, 30}, {0.0f, -0.1f, 0.3f, 0.04f, 0},
      {-0.35f, 0.10f, 0.06f, 0.20f, 15}, {0.32f, 0.05f, 0.08f, 0.08f, 45},  {0.10f, 0.25f, 0.20f, 0.04f, 80},
      {-0.15f, 0.35f, 0.07f, 0.07f, 0},  {0.38f, 0.38f, 0.05f, 0.10f, 10},  {-0.40f, -0.05f, 0.05f, 0.05f, 0},
      {0.15f, 0.05f, 0.05f, 0.12f, 60},
  };
  for (const auto& o : obstacles) add(NavSourceKind::Obstacle, {o[0], 0.05f, o[1]}, {o[2], 0.08f, o[3]}, o[4]);
  return boxes;
}

// Built on the first call and then shared, so later builds don't pay for making the scene.
const std::vector<Box>& SceneBoxes() {
  static const std::vector<Box> boxes = Scene();
  return boxes;
}

// The fixed seed gives both path benchmarks the same 1000 pairs, and braced initialisers draw x
// before z in a set order. Points lie at the height of the floor's top and at least 0.08 m in from
// its edge, but may fall on an obstacle, so queries have to snap them to the mesh.
std::vector<std::pair<Vec3, Vec3>> QueryPairs() {
  Random rng(7);
  std::vector<std::pair<Vec3, Vec3>> pairs;
  for (int i = 0; i < 1000; ++i) {
    Vec3 a{rng.Range(-0.42f, 0.42f), 0.01f, rng.Range(-0.42f, 0.42f)};
    Vec3 b{rng.Range(-0.42f, 0.42f), 0.01f, rng.Range(-0.42f, 0.42f)};
    pairs.push_back({a, b});
  }
  return pairs;
}

// Every box needs its own id, as the id names the source. All sources are set before the single
// Update, and callers use the mesh straight after it.
std::unique_ptr<NavMesh> BuildOurs() {
  auto mesh = std::make_unique<NavMesh>();
  uint64_t id = 1;
  for (const Box& b : SceneBoxes()) mesh->SetSource(id++, b.kind, b.tris.vertices, b.tris.indices);
  mesh->Update(0);
  return mesh;
}

// ---- the raw baseline: the same tiled build, written straight against the libraries ----

struct RawMesh {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  // The query keeps a pointer to the mesh, so it goes first. Both free functions accept null.
  ~RawMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// Runs the whole Recast pipeline for one tile and adds the result to the mesh. Each stage reads
// the output of the one before, so the order is fixed; a tile without polygons adds nothing.
void RawBuildTile(rcContext& ctx, const NavBuildSettings& s, dtNavMesh& mesh, int tx, int tz,
                  const std::vector<std::vector<float>>& verts, const std::vector<std::vector<unsigned char>>& areas) {
  const std::vector<Box>& boxes = SceneBoxes();
  rcConfig cfg{};
  eng::navdetail::FillTileConfig(s, cfg);  // the same mapping as the engine's tile builds
  // borderSize is only known once FillTileConfig has run. The bounds reach one border beyond the
  // tile on each side, so erosion and regions at the edge take in the geometry next door and
  // neighbouring tiles line up.
  float tw = static_cast<float>(s.tileSize) * s.cellSize, bw = static_cast<float>(cfg.borderSize) * s.cellSize;
  cfg.bmin[0] = static_cast<float>(tx) * tw - bw;
  cfg.bmin[2] = static_cast<float>(tz) * tw - bw;
  cfg.bmax[0] = static_cast<float>(tx + 1) * tw + bw;
  cfg.bmax[2] = static_cast<float>(tz + 1) * tw + bw;
  // Covers the scene's full height, from the floor's underside at -0.01 to the obstacle tops at
  // 0.09, with room above for an agent to stand.
  cfg.bmin[1] = -0.01f - s.cellHeight;
  cfg.bmax[1] = 0.09f + s.agentHeight;

  rcHeightfield* hf = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  // Every box goes into every tile; Recast clips the triangles to the bounds. Obstacles are
  // rasterised too, with a null area, so that they block the floor beneath them.
  for (size_t i = 0; i < boxes.size(); ++i)
    rcRasterizeTriangles(&ctx, verts[i].data(), static_cast<int>(verts[i].size() / 3), boxes[i].tris.indices.data(),
                         areas[i].data(), static_cast<int>(areas[i].size()), *hf, cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
  rcFreeHeightField(hf);
  // Shrinks the walkable area by the agent's radius, so a path for the agent's centre keeps its
  // body off walls. It must come before the distance field and regions, which are built from what
  // remains.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pm = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
  rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
  if (pm->npolys > 0) {
    // Recast leaves the polygon flags at zero, and a Detour filter passes only polygons that share
    // a flag with it. The path benchmark's filter includes flag 1, so without this line no polygon
    // would be found.
    for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = pm->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    dtNavMeshCreateParams p{};
    p.verts = pm->verts;
    p.vertCount = pm->nverts;
    p.polys = pm->polys;
    p.polyAreas = pm->areas;
    p.polyFlags = pm->flags;
    p.polyCount = pm->npolys;
    p.nvp = pm->nvp;
    p.detailMeshes = dm->meshes;
    p.detailVerts = dm->verts;
    p.detailVertsCount = dm->nverts;
    p.detailTris = dm->tris;
    p.detailTriCount = dm->ntris;
    // These three are in world units, unlike the walkable values in cfg, which are counted in
    // cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.stepHeight;
    p.tileX = tx;
    p.tileY = tz;
    // The contour stage has already taken the border off these bounds, so they are the tile's own
    // and not the widened ones in cfg.
    rcVcopy(p.bmin, pm->bmin);
    rcVcopy(p.bmax, pm->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // The data is a packed copy, so the Recast meshes can be freed below. DT_TILE_FREE_DATA hands
    // the buffer to the mesh, which frees it with the tile.
    if (dtCreateNavMeshData(&p, &data, &size)) mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
  }
  rcFreePolyMeshDetail(dm);
  rcFreePolyMesh(pm);
  rcFreeContourSet(cset);
  rcFreeCompactHeightfield(chf);
}

std::unique_ptr<RawMesh> BuildRaw() {
  const NavBuildSettings s;
  const std::vector<Box>& boxes = SceneBoxes();
  // False turns off the context's logging and timers, which would otherwise add to the measured
  // time.
  rcContext ctx(false);
  // Flatten the triangles and mark walkable ones by slope, as the library's samples do.
  std::vector<std::vector<float>> verts(boxes.size());
  std::vector<std::vector<unsigned char>> areas(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (const Vec3& v : boxes[i].tris.vertices) verts[i].insert(verts[i].end(), {v.x, v.y, v.z});
    int nt = static_cast<int>(boxes[i].tris.indices.size() / 3);
    // Every triangle starts as unwalkable and only those of walkable boxes are then tested for
    // slope, so obstacle tops never become floor.
    areas[i].assign(static_cast<size_t>(nt), RC_NULL_AREA);
    if (boxes[i].kind == NavSourceKind::Walkable)
      rcMarkWalkableTriangles(&ctx, s.maxSlope, verts[i].data(), static_cast<int>(verts[i].size() / 3),
                              boxes[i].tris.indices.data(), nt, areas[i].data());
  }
  auto raw = std::make_unique<RawMesh>();
  raw->mesh = dtAllocNavMesh();
  // The zeroed origin matches RawBuildTile, where tile tx starts at tx * tw.
  dtNavMeshParams params{};
  params.tileWidth = params.tileHeight = static_cast<float>(s.tileSize) * s.cellSize;
  // 1024 tiles take 10 bits and 4096 polygons 12, which leaves 10 of a 32-bit reference for the
  // salt, the fewest that init accepts. Raising either limit makes init fail with 32-bit
  // references.
  params.maxTiles = 1024;
  params.maxPolys = 1 << 12;
  raw->mesh->init(&params);
  raw->query = dtAllocNavMeshQuery();
  raw->query->init(raw->mesh, 2048);
  float tw = params.tileWidth, border = (std::ceil(s.agentRadius / s.cellSize) + 3) * s.cellSize;
  // Rounds down rather than towards zero because the floor reaches into negative coordinates: -1.3
  // must give tile -2, where a bare cast would give -1. The floor is square, so one range serves
  // both axes.
  int t0 = static_cast<int>(std::floor((-0.5f - border) / tw)), t1 = static_cast<int>(std::floor((0.5f + border) / tw));
  for (int tz = t0; tz <= t1; ++tz)
    for (int tx = t0; tx <= t1; ++tx) RawBuildTile(ctx, s, *raw->mesh, tx, tz, verts, areas);
  return raw;
}

// The mesh is also destroyed inside the loop, so the time includes freeing it; the raw version
// does the same.
void BM_BuildFloorTenObstacles_Ours(benchmark::State& state) {
  for (auto _ : state) {
    auto mesh = BuildOurs();
    benchmark::DoNotOptimize(mesh->PolygonCount());
  }
}
BENCHMARK(BM_BuildFloorTenObstacles_Ours)->Unit(benchmark::kMillisecond);

void BM_BuildFloorTenObstacles_RawDetour(benchmark::State& state) {
  for (auto _ : state) {
    auto raw = BuildRaw();
    benchmark::DoNotOptimize(raw->mesh);
  }
}
BENCHMARK(BM_BuildFloorTenObstacles_RawDetour)->Unit(benchmark::kMillisecond);

void BM_Paths1000_Ours(benchmark::State& state) {
  auto mesh = BuildOurs();
  auto pairs = QueryPairs();
  int complete = 0;
  for (auto _ : state) {
    // Restarted on each pass, so the counter reports complete paths out of 1000 whatever the
    // number of iterations.
    complete = 0;
    for (const auto& [a, b] : pairs) {
      NavPath p = mesh->CalculatePath(a, b);
      complete += p.status == NavPathStatus::Complete;
      benchmark::DoNotOptimize(p.corners.data());
    }
  }
  state.counters["complete"] = complete;
}
BENCHMARK(BM_Paths1000_Ours)->Unit(benchmark::kMillisecond);

void BM_Paths1000_RawDetour(benchmark::State& state) {
  auto raw = BuildRaw();
  auto pairs = QueryPairs();
  dtQueryFilter filter;
  filter.setIncludeFlags(1);
  // Takes the search box from a default NavMesh, so both sides snap points to the mesh within the
  // same distance.
  Vec3 e = NavMesh().PointSearchExtents();
  const float ext[3] = {e.x, e.y, e.z};
  int complete = 0;
  for (auto _ : state) {
    complete = 0;
    for (const auto& [a, b] : pairs) {
      float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, sa[3], sb[3];
      dtPolyRef ra = 0, rb = 0;
      raw->query->findNearestPoly(pa, ext, &filter, &ra, sa);
      raw->query->findNearestPoly(pb, ext, &filter, &rb, sb);
      // A zero reference means no polygon lay within reach; the pair is skipped and counts as not
      // complete.
      if (!ra || !rb) continue;
      dtPolyRef polys[512];
      int n = 0;
      dtStatus st = raw->query->findPath(ra, rb, sa, sb, &filter, polys, &n, 512);
      if (n == 0) continue;
      // When the goal can't be reached, findPath returns the way to the nearest polygon it found,
      // so the last polygon is compared with the goal's as well.
      bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != rb;
      // Moves the end point onto the last polygon reached, so the straight path ends inside the
      // corridor it is given.
      if (partial) raw->query->closestPointOnPoly(polys[n - 1], sb, sb, nullptr);
      float straight[256 * 3];
      int ns = 0;
      raw->query->findStraightPath(sa, sb, polys, n, straight, nullptr, nullptr, &ns, 256);
      // Copied into a vector so that the raw side also pays for producing a list of corners, as
      // our layer returns one.
      std::vector<Vec3> corners;
      corners.reserve(static_cast<size_t>(ns));
      for (int i = 0; i < ns; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
      complete += !partial;
      benchmark::DoNotOptimize(corners.data());
    }
  }
  state.counters["complete"] = complete;
}
BENCHMARK(BM_Paths1000_RawDetour)->Unit(benchmark::kMillisecond);

}  // namespace
