#pragma once
// Triangle meshes: built from vertices in code or made as one of the primitive shapes.
// A mesh is a shared asset (std::shared_ptr<Mesh>) that several filters may use; the GL
// renderer uploads it again whenever Version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"

namespace eng {

// Primitive shapes, in local space, centred on the origin:
//   Cube     1 x 1 x 1
//   Sphere   radius 0.5
//   Cylinder radius 0.5, height 2 (y from -1 to 1)
//   Capsule  radius 0.5, height 2 including the caps
//   Plane    10 x 10 in X and Z, facing +Y (10 x 10 quads)
//   Quad     1 x 1 in X and Y, facing -Z (towards a camera looking along +Z)
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh {
 public:
  std::string name;

  // Setting vertices keeps the other channels only when their count still matches; a
  // channel whose length differs from the vertex count is ignored by the renderer.
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& Uv() const { return uv_; }
  const std::vector<Color>& Colors() const { return colors_; }
  // Three indices per triangle, clockwise seen from the front (left-handed convention).
  const std::vector<uint32_t>& Triangles() const { return triangles_; }

  void SetVertices(std::vector<Vec3> v);
  void SetNormals(std::vector<Vec3> n);
  void SetUv(std::vector<Vec2> uv);
  void SetColors(std::vector<Color> c);
  // Indices at or beyond the vertex count, or a count not divisible by 3, are refused
  // (logged; the triangles stay as they were) and false is returned.
  bool SetTriangles(std::vector<uint32_t> t);
  void Clear();

  // Area-weighted smooth normals from the triangles.
  void RecalculateNormals();
  void RecalculateBounds();
  // Local-space bounds of the vertices (updated by SetVertices and RecalculateBounds).
  const Bounds& GetBounds() const { return bounds_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // Bumped on every change.
  uint64_t Version() const { return version_; }

  // A new mesh of the shape (each call returns a fresh mesh the caller may modify).
  static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
  // The one shared, never-modified mesh of the shape (what CreatePrimitive objects use).
  static const std::shared_ptr<Mesh>& Builtin(PrimitiveType type);
  // A box of `size` centred on the origin whose edges and corners are rounded with `radius`
  // (clamped to half the smallest side), each face cut into segments x segments quads. With
  // topScale below 1 the box narrows towards its top (X and Z scaled linearly with height, to
  // topScale at the top): a cabin, a roof. Normals are smooth across the rounded edges.
  static std::shared_ptr<Mesh> CreateRoundedBox(Vec3 size, float radius, int segments = 4, float topScale = 1);

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace eng
