#pragma once
// Plain records shared by the navigation mesh, its queries and the agents. Units are metres
// and degrees; the defaults suit a toy-scale floor: a table top about 1 m across walked by
// agents 5 to 10 cm wide.
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"

namespace eng {

// How a navigation source's geometry takes part in the build.
enum class NavSourceKind {
  Walkable = 0,  // its upward faces (up to the maximum slope) become walkable floor
  Obstacle = 1,  // solid that nobody walks on; the floor around it is cut back by the radius
};

// Settings of one navigation mesh. Changing any of them rebuilds the whole mesh.
struct NavBuildSettings {
  float agentRadius = 0.05f;            // m: walkable floor keeps this far from walls and obstacles
  float agentHeight = 0.1f;             // m: minimum free height above walkable floor
  float stepHeight = 0.02f;             // m: highest ledge an agent steps up or down
  float maxSlope = 45.0f;               // degrees: steeper faces are not walkable
  float cellSize = 0.01f;               // m: horizontal voxel size (a fifth of the radius)
  float cellHeight = 0.005f;            // m: vertical voxel size
  int tileSize = 32;                    // cells along a tile's side (0.32 m with the default cell)
  float minRegionArea = 0.0025f;        // m^2: smaller disconnected patches are dropped
  float mergeRegionArea = 0.02f;        // m^2: patches smaller than this merge into neighbours
  float maxEdgeLength = 0.12f;          // m: longer outline edges are split
  float maxEdgeError = 1.3f;            // cells: outline simplification tolerance
  float detailSampleDistance = 0.06f;   // m: height detail sampling step (0 = flat polygons)
  float detailSampleMaxError = 0.005f;  // m: height detail tolerance
  int maxTiles = 1024;                  // tiles alive at once (0.32 m tiles: about 10 m x 10 m)

  bool operator==(const NavBuildSettings&) const = default;
};

// Outcome of a path computation.
enum class NavPathStatus {
  Complete = 0,  // the path ends at the requested end point
  Partial = 1,   // the end cannot be reached; the path ends at the nearest reachable point
  Invalid = 2,   // no path: a point is off the mesh, or nothing has been computed
};

// A path as its turning points, start and end included (empty when Invalid).
struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;
  // Sum of the segment lengths; 0 for fewer than two corners.
  float Length() const;
};

// A point found on the mesh.
struct NavHit {
  Vec3 position;
  float distance = 0;  // m, from the query point
};

}  // namespace eng
