/*
 * Stores the channels of a triangle mesh and builds the primitive shapes and the rounded box. Each
 * setter that succeeds replaces one channel and raises version_, which tells a renderer that its
 * upload is stale. The shape functions collect vertices and indices in a Builder, whose Finish
 * passes them through the public setters. Vertices must be set before triangles, because
 * SetTriangles checks the indices against the current vertex count.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace eng {

// Bounds depend on the vertices alone and are refreshed here. Normals are not, so a changed
// surface needs SetNormals or RecalculateNormals afterwards.
void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  ++version_;
}
void Mesh::SetNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  ++version_;
}
void Mesh::SetUv(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}

// The whole list is checked before the move, so a refused one leaves triangles_ and version_
// untouched. An empty list is accepted.
bool Mesh::SetTriangles(std::vector<uint32_t> t) {
  if (t.size() % 3 != 0) {
    Log::Error("Mesh '" + name + "': triangle index count " + std::to_string(t.size()) + " is not a multiple of 3");
    return false;
  }
  for (uint32_t i : t) {
    if (i >= vertices_.size()) {
      Log::Error("Mesh '" + name + "': triangle index " + std::to_string(i) + " out of range (" +
                 std::to_string(vertices_.size()) + " vertices)");
      return false;
    }
  }
  triangles_ = std::move(t);
  ++version_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  ++version_;
}

// Adds up the face normals at each vertex and normalises the sums. Vertices with equal positions
// but different indices are not joined, so an edge built from duplicated vertices stays hard.
void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices_.size());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    Vec3 a = vertices_[triangles_[i]], b = vertices_[triangles_[i + 1]], c = vertices_[triangles_[i + 2]];
    // Clockwise winding seen from the front in a left-handed frame: (b-a) x (c-a) points out.
    Vec3 face = Vec3::Cross(b - a, c - a);
    // The length of the cross product is twice the triangle's area, so adding it before
    // normalising is what gives larger faces more weight.
    n[triangles_[i]] += face;
    n[triangles_[i + 1]] += face;
    n[triangles_[i + 2]] += face;
  }
  for (Vec3& v : n) v = v.Normalized();
  normals_ = std::move(n);
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex instead of zero keeps the origin out of the box when the mesh lies
  // away from it.
  Vec3 mn = vertices_[0], mx = vertices_[0];
  for (const Vec3& v : vertices_) {
    mn = Vec3::Min(mn, v);
    mx = Vec3::Max(mx, v);
  }
  bounds_ = Bounds::MinMax(mn, mx);
}

namespace {

// Grows positions, normals and texture coordinates in step, so one index means the same vertex in
// all three. Finish moves the arrays out, so a builder serves for one mesh.
struct Builder {
  std::vector<Vec3> v;
  std::vector<Vec3> n;
  std::vector<Vec2> uv;
  std::vector<uint32_t> t;
  uint32_t Add(Vec3 p, Vec3 normal, Vec2 tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Quad a-b-c-d clockwise seen from the front.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { t.insert(t.end(), {a, b, c, a, c, d}); }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUv(std::move(uv));
    m->SetTriangles(std::move(t));
    return m;
  }
};

// The faces of a box: for each, the normal and two in-plane axes u (right) and w (up) as seen
// from outside.
struct Face {
  Vec3 n, u, w;
};
// In each row w x u equals n. The winding in MakeCube and CreateRoundedBox relies on this:
// negating one axis or swapping the two would turn that face inside out.
const Face kBoxFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// Each face has four vertices of its own, 24 in all, because a corner needs a different normal on
// each of the three faces that meet there.
std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  for (const Face& f : kBoxFaces) {
    Vec3 c = f.n * 0.5f;
    uint32_t a = b.Add(c - f.u * 0.5f - f.w * 0.5f, f.n, {0, 0});
    uint32_t bb = b.Add(c - f.u * 0.5f + f.w * 0.5f, f.n, {0, 1});
    uint32_t cc = b.Add(c + f.u * 0.5f + f.w * 0.5f, f.n, {1, 1});
    uint32_t d = b.Add(c + f.u * 0.5f - f.w * 0.5f, f.n, {1, 0});
    b.Quad(a, bb, cc, d);
  }
  return b.Finish("Cube");
}

// A surface of revolution about Y: profile points (radius, y, normal in the r-y plane).
struct ProfilePoint {
  float r, y, nr, ny, v;
};

// Places one row of segments + 1 vertices per profile point, then joins neighbouring rows with
// quads. Indices count from base, so the surface can be added to a builder that already holds
// vertices.
void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  uint32_t base = static_cast<uint32_t>(b.v.size());
  for (const ProfilePoint& p : profile) {
    // The last column repeats the first position with u = 1 instead of 0. With shared vertices the
    // last quad would run the texture backwards across its whole width.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::cos(a), sz = std::sin(a);
      b.Add({p.r * cx, p.y, p.r * sz}, Vec3{p.nr * cx, p.ny, p.nr * sz}.Normalized(),
            {static_cast<float>(s) / static_cast<float>(segments), p.v});
    }
  }
  uint32_t row = static_cast<uint32_t>(segments + 1);
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(s);
      uint32_t up = a + row;
      // Profile rows run bottom to top; the angle grows from +X towards +Z, which seen from
      // outside (left-handed) runs left to right, so a, up, up + 1, a + 1 is clockwise.
      b.Quad(a, up, up + 1, a + 1);
    }
  }
}

// Samples a half circle from -90 to 90 degrees in 17 rows of 25 vertices, 425 in all. At the poles
// the radius is practically 0, so a whole row gathers in one point.
std::shared_ptr<Mesh> MakeSphere() {
  Builder b;
  std::vector<ProfilePoint> prof;
  const int rings = 16;
  for (int i = 0; i <= rings; ++i) {
    float phi = -kPi / 2 + kPi * static_cast<float>(i) / rings;
    prof.push_back(
        {0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), static_cast<float>(i) / rings});
  }
  Revolve(b, prof, 24);
  return b.Finish("Sphere");
}

// Two half circles centred at y = -0.5 and y = 0.5. Both include their widest row, and the quads
// between those two rows form the straight side, which needs no points of its own.
std::shared_ptr<Mesh> MakeCapsule() {
  Builder b;
  std::vector<ProfilePoint> prof;
  const int capRings = 8;
  for (int i = 0; i <= capRings; ++i) {
    float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / capRings;
    prof.push_back({0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), 0});
  }
  for (int i = 0; i <= capRings; ++i) {
    float phi = (kPi / 2) * static_cast<float>(i) / capRings;
    prof.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), 0});
  }
  // Texture v follows height, not angle: y = -1 gives 0, y = 0.5 gives 0.75 and y = 1 gives 1.
  for (auto& p : prof) p.v = (p.y + 1.0f) / 2.0f;
  Revolve(b, prof, 24);
  return b.Finish("Capsule");
}

// A fan around a centre vertex. The rim has its own vertices with the normal along Y, because
// those of the side point outwards and would shade the cap as if it were rounded.
void Disc(Builder& b, float y, float ny, int segments) {
  uint32_t centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Add({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0},
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = first + static_cast<uint32_t>(s);
    // The angle grows from +X towards +Z, so centre, a + 1, a faces +Y and the swapped order faces
    // -Y.
    if (ny > 0) b.t.insert(b.t.end(), {centre, a + 1, a});
    else b.t.insert(b.t.end(), {centre, a, a + 1});
  }
}

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b;
  // Two profile points with the same radius and a sideways normal make the side: 50 vertices, plus
  // 26 for each disc.
  Revolve(b, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, 24);
  Disc(b, 1, 1, 24);
  Disc(b, -1, -1, 24);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  const int n = 10;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      b.Add({-5.0f + static_cast<float>(x), 0, -5.0f + static_cast<float>(z)}, {0, 1, 0},
            {static_cast<float>(x) / n, static_cast<float>(z) / n});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Vertices lie row by row along z: x = 3, z = 2 has index 2 * 11 + 3 = 25, and up = 36 is
      // the next one towards +Z.
      uint32_t a = static_cast<uint32_t>(z * (n + 1) + x);
      uint32_t up = a + n + 1;
      b.Quad(a, up, up + 1, a + 1);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  Vec3 n{0, 0, -1};
  uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  uint32_t bb = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  uint32_t c = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  uint32_t d = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  b.Quad(a, bb, c, d);
  return b.Finish("Quad");
}

}  // namespace

// Lays a grid over each face of the box, pulls its points onto the rounded surface and then
// narrows the result if asked. Faces share no vertices, but along a common edge both compute the
// same position and, with a radius above 0, the same normal, so the shading runs on across it.
std::shared_ptr<Mesh> Mesh::CreateRoundedBox(Vec3 size, float radius, int segments, float topScale) {
  const Vec3 h = size * 0.5f;
  // A 2 x 1 x 1 box with radius 0.8 gets 0.5, and a negative radius becomes 0. The sides of size
  // must not be negative, as std::clamp needs its upper limit at or above the lower.
  const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  const int n = std::max(1, segments);
  // Each point of a face of the box is pulled onto the rounded surface: the nearest point of the
  // inner box (the box shrunk by r) plus r along the way out to the point.
  const Vec3 inner{h.x - r, h.y - r, h.z - r};
  Builder b;
  for (const Face& f : kBoxFaces) {
    const uint32_t base = static_cast<uint32_t>(b.v.size());
    for (int j = 0; j <= n; ++j) {
      for (int i = 0; i <= n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n),
                    c = static_cast<float>(j) / static_cast<float>(n);
        const Vec3 unit = f.n * 0.5f + f.u * (a - 0.5f) + f.w * (c - 0.5f);  // on the unit cube
        const Vec3 p{unit.x * size.x, unit.y * size.y, unit.z * size.z};
        const Vec3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                     std::clamp(p.z, -inner.z, inner.z)};
        Vec3 out = p - q;
        // With r = 0 the inner box is the full box and p equals q, which leaves no direction; the
        // face normal then gives sharp edges.
        out = out.Magnitude() > 1e-9f ? out.Normalized() : f.n;
        // For a 2 x 2 x 2 box with r = 0.5, the corner p = (1, 1, 1) has q = (0.5, 0.5, 0.5) and
        // ends at about 0.789 on each axis.
        Vec3 pos = q + out * r;
        Vec3 normal = out;
        if (topScale != 1) {
          // Narrowing with height: x and z scale by k(y); the normal tilts by the slope.
          const float t = h.y > 0 ? (pos.y + h.y) / (2 * h.y) : 0;
          // k is 1 at the bottom and topScale at the top, and dk is its change per unit of height.
          // Height 2 with topScale 0.5 gives k = 0.75 halfway up and dk = -0.25.
          const float k = 1 + (topScale - 1) * t, dk = h.y > 0 ? (topScale - 1) / (2 * h.y) : 0;
          const Vec3 unscaled = pos;
          pos = {pos.x * k, pos.y, pos.z * k};
          // This is the inverse transpose of the narrowing, which keeps normals perpendicular to
          // the slanted sides; it needs the position from before scaling. Dividing by k requires a
          // topScale above 0.
          normal = Vec3{normal.x / k, normal.y - (normal.x * unscaled.x + normal.z * unscaled.z) * dk / k, normal.z / k}
                       .Normalized();
        }
        b.Add(pos, normal, {a, c});
      }
    }
    const uint32_t row = static_cast<uint32_t>(n + 1);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const uint32_t a = base + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
        b.Quad(a, a + row, a + row + 1, a + 1);
      }
  }
  return b.Finish("RoundedBox");
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return MakeSphere();
    case PrimitiveType::Capsule: return MakeCapsule();
    case PrimitiveType::Cylinder: return MakeCylinder();
    case PrimitiveType::Cube: return MakeCube();
    case PrimitiveType::Plane: return MakePlane();
    case PrimitiveType::Quad: return MakeQuad();
  }
  // The switch handles each enumerator, so only a value from outside the enum gets here.
  return MakeCube();
}

const std::shared_ptr<Mesh>& Mesh::Builtin(PrimitiveType type) {
  static const std::shared_ptr<Mesh> meshes[6] = {
      CreatePrimitive(PrimitiveType::Sphere),   CreatePrimitive(PrimitiveType::Capsule),
      CreatePrimitive(PrimitiveType::Cylinder), CreatePrimitive(PrimitiveType::Cube),
      CreatePrimitive(PrimitiveType::Plane),    CreatePrimitive(PrimitiveType::Quad)};
  // The type is the index, so the array must keep the order of the PrimitiveType enumerators.
  return meshes[static_cast<int>(type)];
}

}  // namespace eng
