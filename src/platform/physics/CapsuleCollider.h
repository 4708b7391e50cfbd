#pragma once
// A capsule collider: a cylinder with hemispherical ends along one local axis. Height is the
// full length including both ends (a height below twice the radius gives a sphere).
#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  CapsuleCollider(const CapsuleCollider&) = default;

  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  // Axis of the capsule: 0 = X, 1 = Y, 2 = Z. Other values are refused with a logged warning.
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace eng
