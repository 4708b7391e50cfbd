#pragma once
// A mesh collider: triangles in the object's local space. A convex collider uses the convex
// hull of the vertices and works on any body; a concave (non-convex) one is exact but only
// for static colliders and kinematic bodies: on a dynamic body it is left out of the
// simulation with a logged warning until the body turns kinematic or the mesh convex.
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
};

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(Kind::Mesh) {}
  MeshCollider(const MeshCollider&) = default;

  // The mesh is shared between copies; an empty mesh (or none) collides with nothing.
  const std::shared_ptr<const CollisionMesh>& Mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace eng
