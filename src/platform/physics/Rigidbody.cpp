/*
 * Keeps a body's settings as plain members and passes calls for motion, forces and sleep on to a
 * Bullet body held in the physics world's record. Enabling registers the component, which creates
 * the record; the Bullet object itself comes with a later sync. Setters store their value and go
 * through Touch, while reads and pushes fetch the object through Built, which may sync first.
 * Without an object, set velocities wait in rt_ and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {
btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

// rt_ is left out on purpose: the copy starts unregistered and does not share the source's record.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      comSet_(o.comSet_),
      com_(o.com_) {}

Rigidbody::~Rigidbody() {
  // The world pointer is null once the physics world has been torn down first.
  if (rt_.registered && rt_.world) rt_.world->RemoveRigidbody(*this);
}

void Rigidbody::Awake() {}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetWorld()).AddRigidbody(*this); }

void Rigidbody::OnDisable() {
  if (rt_.registered && rt_.world) rt_.world->RemoveRigidbody(*this);
}

void Rigidbody::OnTransformParentChanged() {
  // Re-parenting can put this body's colliders under another body, or take them out.
  if (!rt_.registered || rt_.world == nullptr) return;
  PhysicsWorld* w = rt_.world;
  // Removal must come first, since AddRigidbody returns at once while registered. It re-queues the
  // old member colliders; adding then re-queues those now below the object.
  w->RemoveRigidbody(*this);
  w->AddRigidbody(*this);
}

// Applies a settings change: directly when the body exists, by a rebuild when its shape or
// mass distribution depends on it.
void Rigidbody::Touch(bool rebuild) {
  // While unregistered the change lives in the members only. Even without the rebuild flag, a
  // record that has no object yet is marked for a rebuild.
  if (rt_.registered && rt_.world) rt_.world->RigidbodyChanged(*this, rebuild);
}

static btRigidBody* Built(const Rigidbody& rb, PhysicsWorld* w, BodyRecord* rec) {
  if (w == nullptr || rec == nullptr) return nullptr;
  // A const getter can therefore trigger a full sync. The result may still be null afterwards, so
  // callers test it.
  if (rec->dirty || rec->object == nullptr) w->Sync();
  return static_cast<btRigidBody*>(rec->object);
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats zero mass as a static body, so SetMass(0) stores 1e-7 instead.
  mass_ = std::max(1e-7f, mass);
  Touch(false);
}
void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  Touch(false);
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  Touch(false);
}
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Touch(false);
}
void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // A concave mesh may join or leave the body.
  Touch(true);
}
void Rigidbody::SetConstraints(int mask) {
  // Drops bits outside the six axes: 123 & 126 gives 122.
  constraints_ = mask & constraints::kFreezeAll;
  Touch(false);
}

Vec3 Rigidbody::Velocity() const {
  if (btRigidBody* b = Built(*this, rt_.world, rt_.record)) return V(b->getLinearVelocity());
  return rt_.pendingVelocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr) {
    // Stored before the kinematic test, so a value set without a body is kept in either mode.
    rt_.pendingVelocity = v;
    return;
  }
  if (isKinematic_) return;
  b->setLinearVelocity(Bt(v) * b->getLinearFactor());  // frozen axes stay frozen
  // Setting zero does not wake a sleeping body.
  if (v.SqrMagnitude() > 0) b->activate();
}

Vec3 Rigidbody::AngularVelocity() const {
  // Bullet and pendingAngular both hold radians per second; degrees exist only at the interface.
  if (btRigidBody* b = Built(*this, rt_.world, rt_.record)) return V(b->getAngularVelocity()) * kRad2Deg;
  return rt_.pendingAngular * kRad2Deg;
}

void Rigidbody::SetAngularVelocity(Vec3 deg) {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr) {
    rt_.pendingAngular = deg * kDeg2Rad;
    return;
  }
  if (isKinematic_) return;
  b->setAngularVelocity(Bt(deg * kDeg2Rad) * b->getAngularFactor());
  if (deg.SqrMagnitude() > 0) b->activate();
}

Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr) return rt_.pendingVelocity;
  // Bullet wants the offset from the centre of mass in world axes and returns v + w x r: spin (0,
  // 0, 2) rad/s at offset (1, 0, 0) adds (0, 2, 0).
  return V(b->getVelocityInLocalPoint(Bt(p) - b->getCenterOfMassPosition()));
}

Vec3 Rigidbody::CenterOfMass() const {
  if (comSet_) return com_;
  if (Built(*this, rt_.world, rt_.record)) {
    Vec3 s = GetTransform().LossyScale();
    // comOffset is in the body's axes but already scaled, so an offset of 0.5 at scale 2 is 0.25
    // in local space. A zero scale leaves the value undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    Vec3 o = rt_.record->comOffset;
    return {div(o.x, s.x), div(o.y, s.y), div(o.z, s.z)};
  }
  return {};
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  comSet_ = true;
  com_ = local;
  // Bullet puts a body's origin at its centre of mass, so moving that point means placing the
  // shapes anew.
  Touch(true);
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  Touch(true);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (btRigidBody* b = Built(*this, rt_.world, rt_.record)) return V(b->getCenterOfMassPosition());
  return GetTransform().TransformPoint(com_);
}

Vec3 Rigidbody::InertiaTensor() const {
  // The record holds inertia per kilogram, so the current mass is multiplied in here.
  if (Built(*this, rt_.world, rt_.record)) return rt_.record->inertia * mass_;
  return {};
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }
Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }

// With velocityChange, angular is in radians per second and callers convert first; otherwise it is
// an angular impulse.
void Rigidbody::ApplyImpulse(Vec3 linear, Vec3 angular, bool velocityChange) {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr || isKinematic_) return;
  if (velocityChange) {
    // Bullet's impulse path honours the constraint factors; so does this one.
    b->setLinearVelocity(b->getLinearVelocity() + Bt(linear) * b->getLinearFactor());
    b->setAngularVelocity(b->getAngularVelocity() + Bt(angular) * b->getAngularFactor());
  } else {
    b->applyCentralImpulse(Bt(linear));
    b->applyTorqueImpulse(Bt(angular));
  }
  b->activate();
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(Bt(f)); break;
    // Bullet divides by mass, so multiplying first cancels it: 3 m/s² on 2 kg becomes 6 N.
    case ForceMode::Acceleration: b->applyCentralForce(Bt(f * mass_)); break;
    // Returns rather than breaks because ApplyImpulse wakes the body itself.
    case ForceMode::Impulse: ApplyImpulse(f, {}, false); return;
    case ForceMode::VelocityChange: ApplyImpulse(f, {}, true); return;
  }
  b->activate();
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) { AddForce(GetTransform().TransformDirection(f), mode); }

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr || isKinematic_) return;
  // Bullet takes the lever arm relative to the centre of mass; a force through that centre adds no
  // spin.
  Vec3 r = p - V(b->getCenterOfMassPosition());
  switch (mode) {
    case ForceMode::Force: b->applyForce(Bt(f), Bt(r)); break;
    case ForceMode::Acceleration: b->applyForce(Bt(f * mass_), Bt(r)); break;
    case ForceMode::Impulse: b->applyImpulse(Bt(f), Bt(r)); break;
    case ForceMode::VelocityChange: b->applyImpulse(Bt(f * mass_), Bt(r)); break;
  }
  b->activate();
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: b->applyTorque(Bt(t)); break;
    case ForceMode::Impulse: ApplyImpulse({}, t, false); return;
    case ForceMode::Acceleration: {
      // Degrees per second squared: as a torque through the world inertia over one step.
      btVector3 alpha = Bt(t * kDeg2Rad);
      // Bullet keeps the inverse inertia, so it is inverted back; the step's own multiplication by
      // the inverse then yields alpha again.
      b->applyTorque(b->getInvInertiaTensorWorld().inverse() * alpha);
      break;
    }
    case ForceMode::VelocityChange: ApplyImpulse({}, t * kDeg2Rad, true); return;
  }
  b->activate();
}

void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode mode) { AddTorque(GetTransform().TransformDirection(t), mode); }

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr || isKinematic_) return;
  Vec3 com = V(b->getCenterOfMassPosition());
  float distance = Vec3::Distance(com, centre);
  if (radius > 0 && distance > radius) return;
  // Linear falloff: force 100 with radius 5 at distance 2 gives a scale of 0.6, so 60.
  float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Lowering the origin tilts the push upwards without affecting the falloff, which uses the real
  // centre. A body one metre to the side with a modifier of 1 is pushed at 45 degrees.
  Vec3 from = centre - Vec3::Up() * upwardsModifier;
  Vec3 dir = (com - from).Normalized();
  // A body exactly at the lowered centre has no direction, so it goes straight up.
  if (dir.SqrMagnitude() == 0) dir = Vec3::Up();
  AddForce(dir * (force * scale), mode);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  return b != nullptr && !isKinematic_ && !b->isActive();
}

void Rigidbody::Sleep() {
  btRigidBody* b = Built(*this, rt_.world, rt_.record);
  if (b == nullptr || isKinematic_) return;
  // Clears the motion first, so that a later wake does not resume the old velocity.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // The forced form also activates kinematic bodies, which a plain activate() skips.
  if (btRigidBody* b = Built(*this, rt_.world, rt_.record)) b->activate(true);
}

}  // namespace eng
