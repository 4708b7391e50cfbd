/*
 * Builds a tiled walkable mesh from source triangles with Recast and answers point and path
 * queries on it with Detour. Changing a source only marks the tiles it touches as dirty; Update
 * later rebuilds them, so queries see the old tiles until then. Each tile goes through a chain of
 * stages that ends by replacing its Detour data, and the revision number moves whenever tiles are
 * added or removed. If Detour refuses its parameters, mesh and query stay null, and the operations
 * here test for that.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshImpl.h"

namespace eng {

// Sums straight distances between neighbouring corners, so a path with fewer than two corners has
// length 0.
float NavPath::Length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vec3::Distance(corners[i - 1], corners[i]);
  return sum;
}

namespace {

// BuildPolyMeshes puts this bit on walkable polygons and Init makes the query filter require it.
// Both sides must use the same bit, or queries find nothing.
constexpr unsigned short kWalkFlag = 1;
// Capacity of the polygon corridor in CalculatePath. A route that needs more is cut off and
// reported as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxStraight = 256;
// Size of the search node pool; a larger pool lets searches reach further and takes more memory.
constexpr int kQueryNodes = 2048;

// Recast reports build trouble through its context; send it to our log as warnings.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Progress messages are dropped because they would fill the log on every tile.
    if (category == RC_LOG_PROGRESS) return;
    Log::Warning(std::string("NavMesh: ") + std::string(msg, static_cast<size_t>(std::max(len, 0))));
  }
};

// One source's geometry, already in world space and stored as the flat arrays Recast reads.
// SetSource has checked the indices, so later stages use them without testing.
struct Source {
  NavSourceKind kind = NavSourceKind::Walkable;
  std::vector<float> verts;  // x, y, z per vertex
  std::vector<int> tris;
  Bounds bounds;
};

// Rounds up to a power of two: 1000 gives 1024, and anything up to 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds up as well, so Log2(1024) is 10. It is exact for the powers of two that Init passes.
int Log2(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}

// Owners of the per-tile build stages, freed in reverse on every exit path.
struct TileBuild {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  // Stages that were not reached leave null pointers, which the Recast free functions accept.
  ~TileBuild() {
    rcFreePolyMeshDetail(dmesh);
    rcFreePolyMesh(pmesh);
    rcFreeContourSet(cset);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(solid);
  }
};

// How a tile build stage ended: go on to the next, stop and keep the tile as it was (a stage
// failed), or stop with nothing walkable, which empties the tile.
enum class TileStage { Next, Failed, Empty };

}  // namespace

// State behind NavMesh, kept in this file so that users of the class need no Recast or Detour
// headers. It owns mesh and query, and the query refers to the mesh.
struct NavMesh::Impl {
  NavBuildSettings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // Map nodes keep their addresses, so the pointers GatherSources collects stay valid as long as
  // no source is changed during the build.
  std::map<uint64_t, Source> sources;
  std::set<std::pair<int, int>> dirty;  // (tile z, tile x): row by row
  // Counts changes to the mesh. Replacing a tile raises it twice, once for the removal and once
  // for the addition, so compare it for difference rather than counting steps.
  uint32_t revision = 0;
  uint64_t id = NextId();
  BuildContext ctx;

  // Ids start at 1 and keep rising, so a new mesh does not take over the id of a destroyed one.
  static uint64_t NextId() {
    static uint64_t counter = 0;
    return ++counter;
  }

  ~Impl() { Release(); }

  void Release() {
    // The query goes first because it points into the mesh. Clearing both pointers makes a second
    // call harmless and lets the other methods see that there is no mesh.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
  }

  float TileWidth() const { return static_cast<float>(settings.tileSize) * settings.cellSize; }
  int WalkableRadiusCells() const { return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)); }
  // Must equal the borderSize set in FillTileConfig. This one decides which tiles a source touches
  // and how far their bounds reach, and the other sizes the heightfield.
  int BorderCells() const { return WalkableRadiusCells() + 3; }

  // Starts over with an empty mesh. Existing tiles are lost, so the caller has to mark the sources
  // dirty again, as SetSettings does.
  void Init() {
    Release();
    // Tile and polygon counts share 22 bits of a reference. With maxTiles 1000 the tile part takes
    // 10 bits (1024 tiles) and leaves 12 for polygons, 4096 per tile; at the limit of 14 bits, 256
    // polygons per tile remain.
    int tileBits = std::min(Log2(NextPow2(std::max(settings.maxTiles, 1))), 14);
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = TileWidth();
    params.tileHeight = TileWidth();
    params.maxTiles = 1 << tileBits;
    // Polygon references are 32 bits: keep ten bits of salt for stale-reference checks.
    params.maxPolys = 1 << (22 - tileBits);
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (dtStatusFailed(mesh->init(&params)) || dtStatusFailed(query->init(mesh, kQueryNodes))) {
      Log::Error("NavMesh: the navigation library refused its parameters");
      Release();
    }
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
    // Raised even without tiles, so holders of old polygon references notice the reset.
    ++revision;
  }

  // Queues each tile whose area, widened by the border, meets the bounds. Neighbours need
  // rebuilding too because their borders include this geometry: with tiles 1 wide and a border of
  // 0.1, bounds from 0.95 to 0.98 in x mark tiles 0 and 1. floor keeps negative coordinates right,
  // where a plain cast would round toward zero.
  void MarkBounds(const Bounds& b) {
    float tw = TileWidth();
    float border = static_cast<float>(BorderCells()) * settings.cellSize;
    Vec3 mn = b.Min(), mx = b.Max();
    int x0 = static_cast<int>(std::floor((mn.x - border) / tw));
    int x1 = static_cast<int>(std::floor((mx.x + border) / tw));
    int z0 = static_cast<int>(std::floor((mn.z - border) / tw));
    int z1 = static_cast<int>(std::floor((mx.z + border) / tw));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) dirty.insert({z, x});
  }

  void RemoveTile(int tx, int tz) {
    if (!mesh) return;
    dtTileRef ref = mesh->getTileRefAt(tx, tz, 0);
    if (ref) {
      // The null outputs are fine because tiles are added with DT_TILE_FREE_DATA, so Detour frees
      // the data itself.
      mesh->removeTile(ref, nullptr, nullptr);
      ++revision;
    }
  }

  void BuildTile(int tx, int tz);
  bool GatherSources(int tx, int tz, rcConfig& cfg, std::vector<const Source*>& touching) const;
  bool Rasterise(const std::vector<const Source*>& touching, const rcConfig& cfg, TileBuild& b);
  void FilterSpans(const rcConfig& cfg, rcHeightfield& solid);
  bool BuildRegions(const rcConfig& cfg, TileBuild& b);
  TileStage BuildContours(const rcConfig& cfg, TileBuild& b);
  TileStage BuildPolyMeshes(const rcConfig& cfg, TileBuild& b);
  void AddTileData(int tx, int tz, const rcConfig& cfg, const TileBuild& b);
};

// Converts settings from world units to cells. Height and radius round up and climb rounds down,
// so rounding never lets an agent through a gap or up a step that is too much for it. With radius
// 0.05 and cells of 0.02 the radius is 3 cells and the border 6, so a 48-cell tile is built 60
// cells wide. The bounds are left for the caller to fill.
void navdetail::FillTileConfig(const NavBuildSettings& s, rcConfig& cfg) {
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Region limits are areas, so they are divided by the area of a cell, not its width.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = s.tileSize + cfg.borderSize * 2;
  // Below 0.9 of a cell, detail sampling is off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;
}

// A tile is built in stages: the sources that touch it, rasterising them into a heightfield,
// filtering its spans, regions, contours, polygon and detail meshes, and packing the result
// into Detour tile data. Each stage owns its Recast calls; the objects they build live in
// TileBuild, so every early return frees them.
void NavMesh::Impl::BuildTile(int tx, int tz) {
  if (!mesh) return;
  rcConfig cfg{};
  navdetail::FillTileConfig(settings, cfg);
  std::vector<const Source*> touching;
  // Without a walkable source nearby, the old tile must go, or agents could still walk on ground
  // that was taken away.
  if (!GatherSources(tx, tz, cfg, touching)) {
    RemoveTile(tx, tz);
    return;
  }
  TileBuild b;
  // A failed stage returns without touching the mesh, so the previous tile stays in use.
  if (!Rasterise(touching, cfg, b)) return;
  FilterSpans(cfg, *b.solid);
  if (!BuildRegions(cfg, b)) return;
  TileStage stage = BuildContours(cfg, b);
  if (stage == TileStage::Next) stage = BuildPolyMeshes(cfg, b);
  if (stage == TileStage::Empty) RemoveTile(tx, tz);
  if (stage != TileStage::Next) return;
  AddTileData(tx, tz, cfg, b);
}

bool NavMesh::Impl::GatherSources(int tx, int tz, rcConfig& cfg, std::vector<const Source*>& touching) const {
  const NavBuildSettings& s = settings;
  float tw = TileWidth();
  int border = BorderCells();
  float borderW = static_cast<float>(border) * s.cellSize;
  // The tile's square is widened by the border on each side, so that erosion and region building
  // see the surroundings and edges match between neighbouring tiles.
  float bmin[3] = {static_cast<float>(tx) * tw - borderW, 0, static_cast<float>(tz) * tw - borderW};
  float bmax[3] = {static_cast<float>(tx + 1) * tw + borderW, 0, static_cast<float>(tz + 1) * tw + borderW};

  // Sources touching this tile (with its border), and their height range.
  bool anyWalkable = false;
  // Starting from opposite infinities lets the first touching source set both limits.
  float ymin = INFINITY, ymax = -INFINITY;
  for (const auto& [id, src] : sources) {
    Vec3 mn = src.bounds.Min(), mx = src.bounds.Max();
    if (mx.x < bmin[0] || mn.x > bmax[0] || mx.z < bmin[2] || mn.z > bmax[2]) continue;
    touching.push_back(&src);
    // Obstacles alone give nothing to stand on, so they cannot make a tile worth building.
    anyWalkable = anyWalkable || src.kind == NavSourceKind::Walkable;
    ymin = std::min(ymin, mn.y);
    ymax = std::max(ymax, mx.y);
  }
  if (!anyWalkable) return false;
  // One cell of room below keeps the lowest surface inside the field, and an agent's height above
  // leaves headroom over the highest one.
  bmin[1] = ymin - s.cellHeight;
  bmax[1] = ymax + s.agentHeight;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  return true;
}

bool NavMesh::Impl::Rasterise(const std::vector<const Source*>& touching, const rcConfig& cfg, TileBuild& b) {
  b.solid = rcAllocHeightfield();
  if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Error("NavMesh: out of memory for a tile");
    return false;
  }

  // Rasterise the triangles whose footprint meets the tile. Walkable faces get the walkable
  // area when their slope allows; every other face (obstacles included) is solid only.
  const float* bmin = cfg.bmin;
  const float* bmax = cfg.bmax;
  // A face is walkable when the upward part of its unit normal exceeds the cosine of the slope
  // limit: for 45 degrees, more than 0.707. Faces that point down have a negative value.
  const float cosSlope = std::cos(settings.maxSlope * 3.14159265f / 180.0f);
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  for (const Source* src : touching) {
    tris.clear();
    areas.clear();
    const float* v = src->verts.data();
    for (size_t t = 0; t + 2 < src->tris.size(); t += 3) {
      const float* a = v + src->tris[t] * 3;
      const float* c1 = v + src->tris[t + 1] * 3;
      const float* c2 = v + src->tris[t + 2] * 3;
      // Tests only the x and z extent, since the height range already covers every touching
      // source.
      if (std::max({a[0], c1[0], c2[0]}) < bmin[0] || std::min({a[0], c1[0], c2[0]}) > bmax[0] ||
          std::max({a[2], c1[2], c2[2]}) < bmin[2] || std::min({a[2], c1[2], c2[2]}) > bmax[2])
        continue;
      unsigned char area = RC_NULL_AREA;
      if (src->kind == NavSourceKind::Walkable) {
        float e0[3], e1[3], n[3];
        rcVsub(e0, c1, a);
        rcVsub(e1, c2, a);
        rcVcross(n, e0, e1);
        float len = std::sqrt(rcVdot(n, n));
        // A degenerate triangle has length 0; it stays solid only, and the test avoids dividing by
        // zero.
        if (len > 0 && n[1] / len > cosSlope) area = RC_WALKABLE_AREA;
      }
      tris.insert(tris.end(), {src->tris[t], src->tris[t + 1], src->tris[t + 2]});
      areas.push_back(area);
    }
    if (tris.empty()) continue;
    // The whole vertex array is passed, because the kept triangles still use the source's original
    // indices.
    if (!rcRasterizeTriangles(&ctx, v, static_cast<int>(src->verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *b.solid, cfg.walkableClimb)) {
      Log::Error("NavMesh: rasterising a source failed");
      return false;
    }
  }
  return true;
}

// Spans a character cannot stand on: low obstacles stay walkable, ledges and low ceilings do not.
void NavMesh::Impl::FilterSpans(const rcConfig& cfg, rcHeightfield& solid) {
  // The order matters: the first filter can make spans walkable again, and would undo the ledge
  // filter if it ran after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
}

// The compact heightfield, eroded by the agent's radius, split into regions.
bool NavMesh::Impl::BuildRegions(const rcConfig& cfg, TileBuild& b) {
  b.chf = rcAllocCompactHeightfield();
  if (!b.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf)) return false;
  // The compact field replaces the solid one, so free it now to lower peak memory. The pointer
  // must be cleared, or the TileBuild destructor would free it again.
  rcFreeHeightField(b.solid);
  b.solid = nullptr;
  // Shrinking the area by the agent's radius lets queries treat the agent as a point: wherever its
  // centre may go, its body clears the walls. It has to happen before regions are cut.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return false;
  // rcBuildRegions grows its regions from this distance field, so the field must exist first.
  if (!rcBuildDistanceField(&ctx, *b.chf)) return false;
  return rcBuildRegions(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
}

TileStage NavMesh::Impl::BuildContours(const rcConfig& cfg, TileBuild& b) {
  b.cset = rcAllocContourSet();
  if (!b.cset || !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset))
    return TileStage::Failed;
  // No contours means erosion and filtering left nothing walkable. That is a valid result and not
  // an error, so the old tile is emptied.
  return b.cset->nconts == 0 ? TileStage::Empty : TileStage::Next;
}

// The polygon mesh and its height detail; walkable polygons get the walk flag queries include.
TileStage NavMesh::Impl::BuildPolyMeshes(const rcConfig& cfg, TileBuild& b) {
  b.pmesh = rcAllocPolyMesh();
  if (!b.pmesh || !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return TileStage::Failed;
  b.dmesh = rcAllocPolyMeshDetail();
  if (!b.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.dmesh))
    return TileStage::Failed;
  if (b.pmesh->npolys == 0) return TileStage::Empty;
  // Polygons that are not walkable get no flags, and the query filter then passes over them.
  for (int i = 0; i < b.pmesh->npolys; ++i) b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  return TileStage::Next;
}

// Packs the meshes into Detour tile data and swaps it in for the tile's previous data.
void NavMesh::Impl::AddTileData(int tx, int tz, const rcConfig& cfg, const TileBuild& b) {
  const NavBuildSettings& s = settings;
  dtNavMeshCreateParams p{};
  p.verts = b.pmesh->verts;
  p.vertCount = b.pmesh->nverts;
  p.polys = b.pmesh->polys;
  p.polyAreas = b.pmesh->areas;
  p.polyFlags = b.pmesh->flags;
  p.polyCount = b.pmesh->npolys;
  p.nvp = b.pmesh->nvp;
  p.detailMeshes = b.dmesh->meshes;
  p.detailVerts = b.dmesh->verts;
  p.detailVertsCount = b.dmesh->nverts;
  p.detailTris = b.dmesh->tris;
  p.detailTriCount = b.dmesh->ntris;
  // Detour takes these sizes in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.stepHeight;
  p.tileX = tx;
  // Detour calls the second grid axis y; here it is the world's z.
  p.tileY = tz;
  p.tileLayer = 0;
  rcVcopy(p.bmin, b.pmesh->bmin);
  rcVcopy(p.bmax, b.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  // The old tile is still in place here, so a packing failure leaves it usable.
  if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
    Log::Error("NavMesh: packing a tile failed");
    return;
  }
  // Detour refuses a second tile at the same place and layer, so the old one has to leave before
  // the new one is added.
  RemoveTile(tx, tz);
  // On success Detour owns data and frees it with the tile. On failure ownership stays here, hence
  // the dtFree below.
  if (dtStatusFailed(mesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    Log::Error("NavMesh: no room for another tile (raise maxTiles)");
    return;
  }
  ++revision;
}

namespace {

// Clamps settings that would break the build, such as a cell size of 0, which later divides. The
// agent's height is held to at least three cells, measured with the corrected cell height, so that
// line must follow the cellHeight one.
NavBuildSettings Sanitised(NavBuildSettings s) {
  NavBuildSettings fixedUp = s;
  fixedUp.cellSize = std::max(s.cellSize, 1e-4f);
  fixedUp.cellHeight = std::max(s.cellHeight, 1e-4f);
  fixedUp.agentRadius = std::max(s.agentRadius, 0.0f);
  fixedUp.agentHeight = std::max(s.agentHeight, fixedUp.cellHeight * 3.0f);
  fixedUp.stepHeight = std::max(s.stepHeight, 0.0f);
  fixedUp.maxSlope = std::clamp(s.maxSlope, 0.0f, 90.0f);
  fixedUp.tileSize = std::clamp(s.tileSize, 8, 1024);
  fixedUp.maxTiles = std::clamp(s.maxTiles, 1, 1 << 14);
  bool changed = fixedUp.cellSize != s.cellSize || fixedUp.cellHeight != s.cellHeight ||
                 fixedUp.agentRadius != s.agentRadius || fixedUp.agentHeight != s.agentHeight ||
                 fixedUp.stepHeight != s.stepHeight || fixedUp.maxSlope != s.maxSlope ||
                 fixedUp.tileSize != s.tileSize || fixedUp.maxTiles != s.maxTiles;
  if (changed) Log::Warning("NavMesh: build settings out of range were clamped");
  return fixedUp;
}

}  // namespace

NavMesh::NavMesh(const NavBuildSettings& settings) : impl_(std::make_unique<Impl>()) {
  impl_->settings = Sanitised(settings);
  impl_->Init();
}

// Defined here because unique_ptr needs the complete Impl type to delete it.
NavMesh::~NavMesh() = default;

const NavBuildSettings& NavMesh::Settings() const { return impl_->settings; }

void NavMesh::SetSettings(const NavBuildSettings& settings) {
  impl_->settings = Sanitised(settings);
  impl_->Init();
  // Queued tile coordinates were computed with the old tile width and mean nothing now. Each
  // source is marked again, and the mesh stays empty until Update has worked through the queue.
  impl_->dirty.clear();
  for (const auto& [id, src] : impl_->sources) impl_->MarkBounds(src.bounds);
}

// Adds a source or replaces the one with the same id. The data is checked and flattened into a new
// Source first, then the affected tiles are marked, and nothing is rebuilt until Update runs.
void NavMesh::SetSource(uint64_t id, NavSourceKind kind, std::vector<Vec3> vertices, std::vector<int> indices) {
  Source src;
  src.kind = kind;
  src.verts.reserve(vertices.size() * 3);
  for (const Vec3& v : vertices) src.verts.insert(src.verts.end(), {v.x, v.y, v.z});
  // Drop incomplete or out-of-range triangles rather than let the library read past the end.
  int nv = static_cast<int>(vertices.size());
  src.tris.reserve(indices.size());
  bool dropped = false;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) {
      dropped = true;
      continue;
    }
    src.tris.insert(src.tris.end(), {a, b, c});
  }
  if (dropped || indices.size() % 3 != 0) Log::Warning("NavMesh: triangles with bad indices were skipped");
  if (!vertices.empty()) {
    // Starting from the first vertex keeps the origin out of the bounds; a default box might
    // include it and mark tiles far from the source.
    src.bounds = Bounds(vertices[0], Vec3::Zero());
    for (const Vec3& v : vertices) src.bounds.Encapsulate(v);
  }
  auto it = impl_->sources.find(id);
  // The old bounds are marked before the source is replaced, so tiles it has moved away from are
  // rebuilt without it.
  if (it != impl_->sources.end()) impl_->MarkBounds(it->second.bounds);
  // A source without valid triangles marks no new tiles, but it is still stored and counted by
  // SourceCount.
  if (!src.tris.empty()) impl_->MarkBounds(src.bounds);
  impl_->sources[id] = std::move(src);
}

void NavMesh::RemoveSource(uint64_t id) {
  auto it = impl_->sources.find(id);
  if (it == impl_->sources.end()) return;
  // Mark first, since the bounds are gone once the entry is erased.
  impl_->MarkBounds(it->second.bounds);
  impl_->sources.erase(it);
}

bool NavMesh::HasSource(uint64_t id) const { return impl_->sources.count(id) != 0; }
int NavMesh::SourceCount() const { return static_cast<int>(impl_->sources.size()); }
int NavMesh::PendingTileCount() const { return static_cast<int>(impl_->dirty.size()); }

// Rebuilds up to maxTiles dirty tiles, or all of them when maxTiles is 0 or less, and returns how
// many it handled. Calling it with a small limit each frame spreads a large rebuild over time.
int NavMesh::Update(int maxTiles) {
  int built = 0;
  while (!impl_->dirty.empty() && (maxTiles <= 0 || built < maxTiles)) {
    // The pair is copied out, so erasing its entry next is fine. Note the order: z comes first in
    // the set, while BuildTile takes x first.
    auto [tz, tx] = *impl_->dirty.begin();
    impl_->dirty.erase(impl_->dirty.begin());
    impl_->BuildTile(tx, tz);
    // Counts tiles that were emptied or failed as well, since they have left the queue too.
    ++built;
  }
  return built;
}

int NavMesh::TileCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    // Detour keeps a fixed array of tile slots; a slot without a header is unused.
    if (t && t->header) ++n;
  }
  return n;
}

int NavMesh::PolygonCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

// Encloses the vertices of the built polygons, not the sources, so it leaves out tiles still
// waiting to be built. With no polygons it returns a default Bounds.
Bounds NavMesh::MeshBounds() const {
  Bounds out;
  bool any = false;
  if (!impl_->mesh) return out;
  const dtNavMesh* m = impl_->mesh;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t || !t->header) continue;
    for (int p = 0; p < t->header->polyCount; ++p) {
      const dtPoly& poly = t->polys[p];
      for (int k = 0; k < poly.vertCount; ++k) {
        // Polygon vertices are indices into the tile's own array, three floats each.
        const float* v = &t->verts[poly.verts[k] * 3];
        Vec3 pt{v[0], v[1], v[2]};
        if (!any) {
          out = Bounds(pt, Vec3::Zero());
          any = true;
        } else {
          out.Encapsulate(pt);
        }
      }
    }
  }
  return out;
}

uint32_t NavMesh::Revision() const { return impl_->revision; }
uint64_t NavMesh::Id() const { return impl_->id; }

// Half sizes of the box searched around a point. With radius 0.05 and cells of 0.02 it reaches
// 0.12 to each side, enough to find the mesh from a spot in the strip that erosion removed along a
// wall.
Vec3 NavMesh::PointSearchExtents() const {
  const NavBuildSettings& s = impl_->settings;
  return {s.agentRadius * 2.0f + s.cellSize, s.agentHeight, s.agentRadius * 2.0f + s.cellSize};
}

std::optional<NavHit> NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
  if (!impl_->query || !(maxDistance >= 0)) return std::nullopt;
  float center[3] = {point.x, point.y, point.z};
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(center, ext, &impl_->filter, &ref, nearest)) || !ref)
    return std::nullopt;
  Vec3 hit{nearest[0], nearest[1], nearest[2]};
  float d = Vec3::Distance(hit, point);
  // The search covers a box, whose corners lie up to about 1.73 times maxDistance away, so the
  // true distance is checked afterwards.
  if (d > maxDistance) return std::nullopt;
  return NavHit{hit, d};
}

std::optional<Vec3> NavMesh::SnapPoint(Vec3 point) const {
  if (!impl_->query) return std::nullopt;
  Vec3 e = PointSearchExtents();
  float ext[3] = {e.x, e.y, e.z}, p[3] = {point.x, point.y, point.z}, nearest[3];
  dtPolyRef ref = 0;
  impl_->query->findNearestPoly(p, ext, &impl_->filter, &ref, nearest);
  // ref starts at 0 and is set only when a polygon is found, so this also covers a failed search.
  if (!ref) return std::nullopt;
  return Vec3{nearest[0], nearest[1], nearest[2]};
}

// Works in two steps: findPath gives the chain of polygons from start to end, then
// findStraightPath pulls a tight line through it and returns the corners. Both points are first
// moved onto the mesh; if either is too far from it, the default NavPath comes back.
NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to) const {
  NavPath out;
  dtNavMeshQuery* q = impl_->query;
  if (!q) return out;
  Vec3 e = PointSearchExtents();
  float ext[3] = {e.x, e.y, e.z};
  float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  q->findNearestPoly(a, ext, &impl_->filter, &startRef, startPos);
  q->findNearestPoly(b, ext, &impl_->filter, &endRef, endPos);
  if (!startRef || !endRef) return out;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtStatus st = q->findPath(startRef, endRef, startPos, endPos, &impl_->filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return out;
  // A path is also partial when its last polygon is not the one asked for, for instance when the
  // target lies on a separate island.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
  // The end point has to lie in the last polygon reached, so the target is replaced by the closest
  // point there and the path leads as near as it can.
  if (partial) q->closestPointOnPoly(polys[npolys - 1], endPos, endPos, nullptr);

  float straight[kMaxStraight * 3];
  int nstraight = 0;
  q->findStraightPath(startPos, endPos, polys, npolys, straight, nullptr, nullptr, &nstraight, kMaxStraight);
  out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  out.corners.reserve(static_cast<size_t>(nstraight));
  for (int i = 0; i < nstraight; ++i)
    out.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return out;
}

namespace navdetail {
// Hands out a pointer the mesh still owns. SetSettings frees the query and makes a new one, so
// fetch it again rather than keeping it, and expect null when Init failed.
dtNavMeshQuery* Query(const NavMesh& mesh) { return mesh.Internal().query; }
const dtQueryFilter* Filter(const NavMesh& mesh) { return &mesh.Internal().filter; }
}  // namespace navdetail

}  // namespace eng
