#pragma once
// Triangles handed to NavMesh::SetSource, built from a source's own description (a box or a
// triangle mesh in the object's local space) and its local-to-world matrix.
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"

namespace eng {

struct NavTriangles {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle, front faces clockwise seen from the front
};

// Appends the 12 triangles of a box (centre and full size in local space), outward-facing,
// transformed by toWorld. A mirroring matrix (negative determinant) keeps them outward.
void AppendBox(NavTriangles& out, Vec3 center, Vec3 size, const Mat4& toWorld);
// Appends a local-space triangle mesh transformed by toWorld (winding kept outward under a
// mirroring matrix, as for boxes). Triangles with an index out of range are skipped.
void AppendMesh(NavTriangles& out, const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                const Mat4& toWorld);

}  // namespace eng
