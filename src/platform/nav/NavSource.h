#pragma once
// NavSource: marks its object's geometry as walkable floor or as an obstacle for the
// navigation surfaces. The geometry is described here, in the object's local space (a box,
// or a triangle mesh), independent of any collider; the object's world position, rotation
// and scale are applied when a surface builds. A surface notices any change (the object
// moved or rescaled, the shape or kind changed, the source enabled, disabled or destroyed)
// on its next frame and rebuilds the tiles concerned.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTypes.h"

namespace eng {

class NavSource : public Component {
 public:
  enum class Shape { Box = 0, Mesh = 1 };

  NavSource();
  NavSource(const NavSource& other);

  NavSourceKind Kind() const { return kind_; }
  void SetKind(NavSourceKind kind);
  Shape GetShape() const { return shape_; }
  // A box of `size` (full extents) centred on `center`, local space. The default is a unit
  // cube at the origin.
  void SetBox(Vec3 center, Vec3 size);
  Vec3 BoxCenter() const { return center_; }
  Vec3 BoxSize() const { return size_; }
  // A triangle mesh in local space, three indices per triangle, front faces clockwise seen
  // from the front.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);

  // World-space triangles of the current shape under the object's current transform.
  NavTriangles WorldTriangles() const;
  // Changes with every setter call; surfaces compare it to notice shape changes.
  uint32_t Revision() const { return revision_; }
  // Distinct per source (copies get their own).
  uint64_t Id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t id_;
  uint32_t revision_ = 1;
  NavSourceKind kind_ = NavSourceKind::Walkable;
  Shape shape_ = Shape::Box;
  Vec3 center_;
  Vec3 size_{1, 1, 1};
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
