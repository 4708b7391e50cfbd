#pragma once
// Position, rotation and scale of a scene object in its parent's space, and the hierarchy.
// World values are computed from the parent chain on every read (no caching to go stale).
// Angles in degrees. Every scene object has exactly one Transform, owned by the object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

class SceneObject;

enum class Space { World, Self };

class Transform : public EngineObject {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner), changeStamp_(NextChangeStamp()) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return *owner_; }

  // Local values (relative to the parent).
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  // World values.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  // Product of the local scales up the chain (exact without rotated non-uniform scales).
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  // Turns the object so +Z points along dir (kept as is for a zero direction).
  void SetForward(Vec3 dir);

  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
  // Direction: rotation only, length kept.
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Quat::Inverse(Rotation()) * d; }
  // Vector: rotation and scale, no translation.
  Vec3 TransformVector(Vec3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
  Vec3 InverseTransformVector(Vec3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

  void Translate(Vec3 delta, Space space = Space::Self);
  // Turns by Euler angles about the object's own axes (Self) or the world axes.
  void Rotate(Vec3 eulers, Space space = Space::Self);
  void Rotate(Vec3 axis, float angleDeg, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float angleDeg);
  // Points +Z at target; a target at the object's own position keeps the rotation.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
  void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  Transform& Root();
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world position,
  // rotation and (as far as possible) scale are kept. Refuses, logs and returns false when
  // parent is this transform or one of its descendants.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;
  // Direct child by name, or a path "a/b/c" of children; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Set on every change of this transform's local values or parent; cleared by the reader.
  bool hasChanged = true;

  // Moves on whenever this transform's world values may have changed (its own local values or
  // parent, or an ancestor's): a reader that kept the newest stamp (LatestChangeStamp) from
  // its last look knows the transform is unchanged while its stamp is not above that. The
  // stamps are one sequence for the whole program, compared only for order.
  uint64_t ChangeStamp() const { return changeStamp_; }
  static uint64_t LatestChangeStamp();

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_;
  Transform* parent_ = nullptr;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  uint64_t changeStamp_;
  void Touch();
  static uint64_t NextChangeStamp();
};

}  // namespace eng
