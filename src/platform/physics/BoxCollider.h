#pragma once
// A box collider: an oriented box of the given size around the centre (local space).
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  BoxCollider(const BoxCollider&) = default;

  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  // Full edge lengths; negative values are taken as their absolute value.
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

 private:
  Vec3 center_;
  Vec3 size_{1, 1, 1};
};

}  // namespace eng
