#pragma once
// A rigid body: makes its object (and the colliders on it and on its children) move under
// forces, gravity and contacts. The physics world writes the object's pose after every step;
// moving the object's transform teleports the body (velocity kept).
//
// Units: metres, kilograms, seconds, newtons. Angular velocity is in degrees per second
// (world axes); torques are in newton metres.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

class Collider;
class PhysicsWorld;
struct BodyRecord;

enum class ForceMode {
  Force = 0,           // newtons, applied over the next step (mass matters)
  Acceleration = 5,    // metres per second squared over the next step (mass ignored)
  Impulse = 1,         // newton seconds, at once
  VelocityChange = 2,  // metres per second, at once (mass ignored)
};

// Constraint mask bits: freezing an axis keeps that coordinate or rotation unchanged by the
// simulation. 122 = FreezePositionX | FreezePositionZ | FreezeRotation: only vertical movement.
namespace constraints {
inline constexpr int kNone = 0;
inline constexpr int kFreezePositionX = 2;
inline constexpr int kFreezePositionY = 4;
inline constexpr int kFreezePositionZ = 8;
inline constexpr int kFreezeRotationX = 16;
inline constexpr int kFreezeRotationY = 32;
inline constexpr int kFreezeRotationZ = 64;
inline constexpr int kFreezePosition = 14;
inline constexpr int kFreezeRotation = 112;
inline constexpr int kFreezeAll = 126;
}  // namespace constraints

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // Kilograms, at least 1e-7.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Linear drag: each step the velocity is multiplied by max(0, 1 - drag * dt).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Kinematic: not moved by forces, gravity or contacts; follows its transform (its velocity
  // follows the movement) and still pushes dynamic bodies. Forces added while kinematic are
  // dropped.
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  int Constraints() const { return constraints_; }
  void SetConstraints(int mask);

  // Velocity of the centre of mass, m/s.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  // Degrees per second about the world axes through the centre of mass.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 degreesPerSecond);
  float Speed() const { return Velocity().Magnitude(); }
  // Velocity of a world point moving with the body.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  // Centre of mass in the object's local space. Computed from the colliders (volume
  // weighted) until set; ResetCenterOfMass returns to the computed one.
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(Vec3 local);
  void ResetCenterOfMass();
  Vec3 WorldCenterOfMass() const;
  // Diagonal of the inertia tensor in the body's axes (kg m^2).
  Vec3 InertiaTensor() const;

  Vec3 Position() const;
  Quat Rotation() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Torque in N m (Force, Impulse) or degrees per second (squared) for the velocity modes.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  // A push away from centre: force * (1 - distance / radius) along the direction from the
  // centre (lowered by upwardsModifier) to the centre of mass; nothing beyond the radius. A
  // radius of 0 or less applies the full force at any distance.
  void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsImpl;
  friend Rigidbody* RegisteredBodyAbove(const Collider& c);
  void Touch(bool rebuild);
  void ApplyImpulse(Vec3 linear, Vec3 angular, bool velocityChange);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = constraints::kNone;
  bool comSet_ = false;
  Vec3 com_;

  // Run-time state, owned by the physics world; never copied.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsWorld* world = nullptr;
    BodyRecord* record = nullptr;
    bool registered = false;
    Vec3 pendingVelocity;  // set before the body exists
    Vec3 pendingAngular;   // radians per second
  } rt_;
};

}  // namespace eng
