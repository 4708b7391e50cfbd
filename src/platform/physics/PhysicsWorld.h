#pragma once
// The physics world of a World: a service (World::Service<PhysicsWorld>()) stepped in the
// fixed step, after every component's FixedUpdate. One step:
//   1. bodies whose colliders, rigid body or settings changed are rebuilt; bodies whose
//      transform was moved by code are teleported; kinematic bodies and triggers follow
//      their transforms
//   2. wheel colliders solve their suspension and tyres and push their bodies
//   3. Bullet advances by the fixed step (0.02 s by default); gravity (0, -9.81, 0)
//   4. moved bodies write their poses to their transforms
//   5. contact and trigger callbacks, in a fixed order: OnCollisionEnter, OnCollisionExit,
//      OnTriggerEnter, OnTriggerExit; within each, by the registration order of the first
//      collider of the pair. No component runs inside Bullet's own callbacks.
//      Contacts go to the object of each side's rigid body (the collider's own object for a
//      static collider); trigger events go to the collider's object and, when different, its
//      rigid body's object. Every awoken component of an active receiving object is called,
//      enabled or not. Contacts are reported only where a dynamic body takes part; trigger
//      overlaps where one side has a rigid body (kinematic included). A trigger overlap is
//      the two shapes' overlap at the step, found by a shape test without contact points.
// Resting bodies sleep (Bullet's deactivation); contacts, moves by code and setting changes
// wake them. Static colliders that are not triggers rest from the start.
// A trigger exit is also reported when the other collider is disabled or destroyed inside
// (at once, from its OnDisable) or moved to a layer that no longer interacts (next step).
//
// Layers: the collision matrix lives here; every pair of layers collides until told not to.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/TimeTotal.h"
#include "platform/core/World.h"
#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"

namespace eng {

class Collider;
class Rigidbody;
class WheelCollider;
struct BodyRecord;
struct PhysicsImpl;

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics (created on first use).
  static PhysicsWorld& Of(World& world) { return world.Service<PhysicsWorld>(); }

  World& GetWorld() const { return world_; }
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);

  // Layer collision matrix (symmetric). Changing it re-evaluates every pair at the next step.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Layers that collide with the given layer.
  LayerMask CollisionMaskOf(int layer) const { return layer >= 0 && layer < 32 ? matrix_[layer] : 0u; }

  // Queries: physics::Raycast, RaycastAll, Linecast, SphereCast and OverlapCollider (Physics.h) are the one
  // query surface; they run here and see every change made so far, this frame included.

  // Advances the simulation by dt seconds now (the fixed step calls this with the fixed
  // delta time). Tests and tools may call it directly.
  void Simulate(float dt);

  // Brings Bullet up to date with every change made so far (rebuilds what changed, moves
  // what was moved). Steps, queries and body reads call it; nothing else needs to.
  void Sync();

  // Counts, for tests and benchmarks.
  int BodyCount() const;
  int ActiveBodyCount() const;
  // Pairs for which the physics library keeps contact points. Trigger pairs never have them:
  // a trigger is tested for overlap only.
  int ContactManifoldCount() const;
  // Time spent inside the physics library's own step (benchmarks' cost split).
  const TimeTotal& LibraryStepTime() const { return libraryStep_; }

  void OnFixedStep() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class WheelCollider;
  friend struct PhysicsImpl;
  friend Rigidbody* RegisteredBodyAbove(const Collider& c);
  friend std::optional<RaycastHit> physics::Raycast(World&, Vec3, Vec3, float, LayerMask);
  friend std::optional<RaycastHit> physics::Raycast(World&, const Ray&, float, LayerMask);
  friend std::vector<RaycastHit> physics::RaycastAll(World&, Vec3, Vec3, float, LayerMask);
  friend std::optional<RaycastHit> physics::Linecast(World&, Vec3, Vec3, LayerMask);
  friend std::optional<RaycastHit> physics::SphereCast(World&, Vec3, float, Vec3, float, LayerMask);
  friend std::vector<Ref<Collider>> physics::OverlapCollider(World&, const Collider&, Vec3, LayerMask, float);

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask);
  std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, LayerMask mask);
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask);
  std::vector<Ref<Collider>> OverlapCollider(const Collider& collider, Vec3 offset, LayerMask mask, float tolerance);

  void AddCollider(Collider& c);
  // quiet: no trigger exits (the collider is being destructed, not disabled).
  void RemoveCollider(Collider& c, bool quiet = false);
  void ColliderChanged(Collider& c);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);
  void RigidbodyChanged(Rigidbody& rb, bool rebuild);

  World& world_;
  Vec3 gravity_{0, -9.81f, 0};
  LayerMask matrix_[32];
  std::unique_ptr<PhysicsImpl> impl_;
  TimeTotal libraryStep_;
};

}  // namespace eng
