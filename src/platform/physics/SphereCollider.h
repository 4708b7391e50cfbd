#pragma once
// A sphere collider. With a non-uniform scale the largest axis scales the radius.
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  SphereCollider(const SphereCollider&) = default;

  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
};

}  // namespace eng
