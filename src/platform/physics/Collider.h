#pragma once
// Colliders: the shapes of the physics world. A collider joins the rigid body found on its own
// object or the nearest ancestor (all colliders of one body form one compound body); without
// a rigid body it is static. A trigger collider takes no part in contacts and is never hit by
// queries; it reports OnTriggerEnter / OnTriggerExit instead.
//
// Every setting takes effect at once: the body is rebuilt before the next physics step or
// query. Sizes are in metres in the collider's local space and scale with the object.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Geometry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
struct BodyRecord;

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface of a collider. Two touching colliders combine their values by the higher-numbered
// of their two combine modes (Maximum beats Multiply beats Minimum beats Average).
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;  // kept for content; the solver uses one coefficient, dynamicFriction
  float bounciness = 0.0f;      // 0 = no bounce, 1 = no energy lost
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule, Mesh, Wheel };

  explicit Collider(Kind kind) : kind_(kind) {}
  Collider(const Collider& other);
  ~Collider() override;

  Kind GetKind() const { return kind_; }

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const PhysicMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);

  // The rigid body this collider is part of (own object or nearest ancestor), else nullptr.
  Rigidbody* AttachedRigidbody() const;
  // True while the collider takes part in the simulation: false once it is disabled, its
  // object deactivated or destroyed, already inside the trigger exits its removal sends, so
  // a trigger can tell a collider that left its volume from one that stopped existing in it.
  bool InSimulation() const { return rt_.registered; }
  // World-space bounds of the collider as simulated (empty bounds at the object's position
  // while the collider is disabled or not yet built).
  Bounds GetBounds() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

 protected:
  // Marks the collider's body for a rebuild before the next step or query.
  void MarkDirty();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsImpl;
  friend Rigidbody* RegisteredBodyAbove(const Collider& c);
  Kind kind_;
  bool isTrigger_ = false;
  PhysicMaterial material_;

  // Run-time state, owned by the physics world; never copied.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsWorld* world = nullptr;
    BodyRecord* record = nullptr;  // the Bullet object this collider is part of
    int childIndex = -1;           // index in record's collider list
    uint32_t serial = 0;           // registration order, for a fixed event order
    size_t listIndex = 0;          // slot in the physics world's collider list
    size_t dirtyIndex = 0;         // slot in its dirty list while `dirty`
    bool registered = false;
    bool dirty = false;
    Vec3 builtScale;     // lossy scale when built
    Vec3 builtLocalPos;  // pose relative to the body when built
    Quat builtLocalRot;
  } rt_;
};

// One point of a contact, seen from the receiving collider.
struct ContactPoint {
  Vec3 point;            // world position
  Vec3 normal;           // world direction, out of the other collider toward this one
  float separation = 0;  // negative while penetrating
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// What OnCollisionEnter / OnCollisionExit receive: the other side of a contact.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // its rigid body, null for a static collider
  // The other side's object: the object of its rigid body, else of the collider itself. A
  // tag test here on a child collider of a car sees the car's root object.
  Ref<SceneObject> gameObject;
  Vec3 relativeVelocity;  // velocity of the other body relative to this one, at the contact
  Vec3 impulse;           // total impulse of the contact's last step (N s)
  std::vector<ContactPoint> contacts;

  SceneObject* Object() const { return gameObject.Get(); }
  Transform* GetTransform() const;
};

}  // namespace eng
