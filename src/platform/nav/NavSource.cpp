/*
 * Describes one box or triangle mesh in local space, counts each setter call in a revision so that
 * a surface can tell when to fetch it again, and joins the world's NavSystem on enable and leaves
 * it on disable.
 */
#include "platform/nav/NavSource.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavSystem.h"

namespace eng {

namespace {
// Counts up before returning, so the first id is 1.
uint64_t NextSourceId() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

NavSource::NavSource() : id_(NextSourceId()) {}

// revision_ is not copied and starts at 1 again; the fresh id makes a surface track the copy as a
// separate source.
NavSource::NavSource(const NavSource& other)
    : Component(other),
      id_(NextSourceId()),
      kind_(other.kind_),
      shape_(other.shape_),
      center_(other.center_),
      size_(other.size_),
      vertices_(other.vertices_),
      indices_(other.indices_) {}

void NavSource::SetKind(NavSourceKind kind) {
  kind_ = kind;
  ++revision_;
}

void NavSource::SetBox(Vec3 center, Vec3 size) {
  shape_ = Shape::Box;
  center_ = center;
  size_ = size;
  ++revision_;
}

void NavSource::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  shape_ = Shape::Mesh;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++revision_;
}

// Moving the object does not touch revision_, so a caller that keeps these triangles must compare
// the transform as well.
NavTriangles NavSource::WorldTriangles() const {
  NavTriangles out;
  Mat4 toWorld = GetTransform().LocalToWorldMatrix();
  if (shape_ == Shape::Box) AppendBox(out, center_, size_, toWorld);
  else AppendMesh(out, vertices_, indices_, toWorld);
  return out;
}

void NavSource::OnEnable() { GetWorld().Service<NavSystem>().Register(this); }

void NavSource::OnDisable() {
  if (NavSystem* nav = GetWorld().FindService<NavSystem>()) nav->Unregister(this);
}

}  // namespace eng
