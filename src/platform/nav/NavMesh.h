#pragma once
// NavMesh: a tiled navigation mesh built at run time from world-space triangles, with the
// point and path queries on it. It knows nothing of scene objects: NavSurface feeds it the
// geometry of its sources and NavAgent walks on it.
//
// Build model. The world is cut into square tiles (tileSize cells); a tile is rebuilt from
// the sources whose bounds touch it. SetSource/RemoveSource only mark the tiles under the
// old and the new bounds; Update() rebuilds marked tiles, a bounded number per call, so a
// change costs a few tiles per frame instead of a whole rebuild. Queries always see the last
// finished tiles (a tile being replaced is swapped in one step, never half built).
//
// Geometry convention: triangles are front-facing when their corners run clockwise seen
// from the front (the engine's winding). A walkable triangle faces up, and is walkable when
// its slope is at most maxSlope; obstacles block whatever they cover, whatever their faces.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/nav/NavTypes.h"

namespace eng {

class NavMesh {
 public:
  explicit NavMesh(const NavBuildSettings& settings = {});
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavBuildSettings& Settings() const;
  // Drops every tile and marks every source's tiles for rebuild with the new settings.
  // Settings are clamped to sane minimums (a warning is logged when one is changed).
  void SetSettings(const NavBuildSettings& settings);

  // Adds or replaces source `id` (any caller-chosen key). Vertices are in world space;
  // indices come in threes. Marks the tiles under the old and the new geometry.
  void SetSource(uint64_t id, NavSourceKind kind, std::vector<Vec3> vertices, std::vector<int> indices);
  // Removes source `id` (nothing when unknown) and marks its tiles.
  void RemoveSource(uint64_t id);
  bool HasSource(uint64_t id) const;
  int SourceCount() const;

  // Tiles waiting to be rebuilt.
  int PendingTileCount() const;
  // Rebuilds up to maxTiles marked tiles (every marked tile when maxTiles <= 0), in a fixed
  // order (row by row). Returns the number rebuilt.
  int Update(int maxTiles = 0);
  // True when no tile is waiting: the mesh matches its sources.
  bool UpToDate() const { return PendingTileCount() == 0; }

  int TileCount() const;
  int PolygonCount() const;
  // World bounds of every polygon (zero-size at the origin when the mesh is empty).
  Bounds MeshBounds() const;
  // Increments whenever a tile is added, replaced or removed; holders of polygon references
  // compare it to know when to check them again.
  uint32_t Revision() const;
  // Distinct for every NavMesh made in this process (never reused).
  uint64_t Id() const;

  // Nearest point of the mesh within maxDistance (straight-line, metres) of `point`;
  // nullopt when none is that close.
  std::optional<NavHit> SamplePosition(Vec3 point, float maxDistance) const;
  // Nearest mesh point within the PointSearchExtents() box around `point`; nullopt when
  // the box holds no mesh. This is how agents and path ends find their place on the mesh.
  std::optional<Vec3> SnapPoint(Vec3 point) const;
  // Path over the mesh between the mesh points nearest to `from` and `to` (searched within
  // PointSearchExtents()). A point with no mesh nearby gives Invalid; an end on another
  // island, or beyond the search limit, gives Partial, never Complete.
  NavPath CalculatePath(Vec3 from, Vec3 to) const;
  // Half-size of the box searched around path ends and agent positions: two agent radii
  // across, one agent height up and down.
  Vec3 PointSearchExtents() const;

  // Opaque library state for the nav module's own sources (agents); not for other modules.
  struct Impl;
  Impl& Internal() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
