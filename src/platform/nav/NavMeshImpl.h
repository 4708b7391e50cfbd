#pragma once
// Nav-module-private view of NavMesh's library state, for the agents' steering. Only the
// nav module's .cpp files include this; the library types stay forward-declared here.
#include <cstdint>

#include "platform/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng::navdetail {

dtNavMeshQuery* Query(const NavMesh& mesh);
const dtQueryFilter* Filter(const NavMesh& mesh);
// The library's null polygon reference.
constexpr uint32_t kNoPoly = 0;

}  // namespace eng::navdetail
