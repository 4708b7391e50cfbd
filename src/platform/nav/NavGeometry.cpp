/*
 * Turns boxes and triangle meshes into world-space triangles, appended to one shared list. Both
 * functions offset their indices by the vertices already there, so several shapes can be collected
 * in turn. A mirroring matrix reverses winding, which they detect from the sign of the determinant
 * and undo.
 */
#include "platform/nav/NavGeometry.h"

namespace eng {

namespace {

float Determinant3(const Mat4& m) {
  Vec3 x = m.MultiplyVector({1, 0, 0}), y = m.MultiplyVector({0, 1, 0}), z = m.MultiplyVector({0, 0, 1});
  return Vec3::Dot(x, Vec3::Cross(y, z));
}

}  // namespace

void AppendBox(NavTriangles& out, Vec3 center, Vec3 size, const Mat4& toWorld) {
  Vec3 h = size * 0.5f;
  int base = static_cast<int>(out.vertices.size());
  Vec3 local[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the signs: corner 5 is binary 101, so +x, -y, +z. The face table
    // depends on this numbering.
    local[i] = center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    out.vertices.push_back(toWorld.MultiplyPoint3x4(local[i]));
  }
  // Each face as four corners around it; the winding is fixed below against the outward axis.
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  static const Vec3 outward[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  bool mirrored = Determinant3(toWorld) < 0;
  for (int f = 0; f < 6; ++f) {
    int a = faces[f][0], b = faces[f][1], c = faces[f][2], d = faces[f][3];
    Vec3 n = Vec3::Cross(local[b] - local[a], local[c] - local[a]);
    // The normal is tested in local space, so mirroring must be added separately: a face that is
    // wrong locally and also mirrored comes out right without a swap.
    bool flip = (Vec3::Dot(n, outward[f]) < 0) != mirrored;
    if (flip) std::swap(b, d);
    out.indices.insert(out.indices.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
  }
}

void AppendMesh(NavTriangles& out, const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                const Mat4& toWorld) {
  int base = static_cast<int>(out.vertices.size());
  int n = static_cast<int>(vertices.size());
  for (const Vec3& v : vertices) out.vertices.push_back(toWorld.MultiplyPoint3x4(v));
  bool mirrored = Determinant3(toWorld) < 0;
  // Leftover indices that do not make a full triangle are ignored.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // Skipped triangles still leave their vertices in the list, which keeps the other offsets
    // valid.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (mirrored) std::swap(b, c);
    out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
  }
}

}  // namespace eng
