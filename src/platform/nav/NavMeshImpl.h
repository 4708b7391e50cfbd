#pragma once
// Nav-module-private view of NavMesh's library state, for the agents' steering and for the
// navigation benchmark. Only .cpp files include this; the library types stay forward-declared.
#include <cstdint>

#include "platform/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct rcConfig;

namespace eng::navdetail {

dtNavMeshQuery* Query(const NavMesh& mesh);
const dtQueryFilter* Filter(const NavMesh& mesh);
// The build settings of one tile in the library's cells (everything but the tile's bounds):
// the mapping every tile build and the benchmark's raw build share.
void FillTileConfig(const NavBuildSettings& settings, rcConfig& cfg);
// The library's null polygon reference.
constexpr uint32_t kNoPoly = 0;

}  // namespace eng::navdetail
