#pragma once
// Physics queries. Rays are cast from an origin along a direction (normalised here) up to a
// distance (unlimited by default) against the colliders on the layers of a mask (by default
// every layer but "Ignore Raycast"). Trigger colliders are never hit. A ray starting inside a
// collider does not hit that collider.
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;
class World;

inline constexpr float kInfinity = INFINITY;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // null for a static collider
  // The object hit: the rigid body's object, else the collider's.
  SceneObject* Object() const;
  Transform* GetTransform() const;
};

namespace physics {
std::optional<RaycastHit> Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                  LayerMask mask = layers::kDefaultRaycastLayers);
std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float maxDistance = kInfinity,
                                  LayerMask mask = layers::kDefaultRaycastLayers);
// Every hit along the ray, nearest first (one per collider).
std::vector<RaycastHit> RaycastAll(World& world, Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   LayerMask mask = layers::kDefaultRaycastLayers);
// The first hit on the segment from start to end.
std::optional<RaycastHit> Linecast(World& world, Vec3 start, Vec3 end, LayerMask mask = layers::kDefaultRaycastLayers);
// A sphere swept along the ray; point and normal are those of the first touch.
std::optional<RaycastHit> SphereCast(World& world, Vec3 origin, float radius, Vec3 direction,
                                     float maxDistance = kInfinity, LayerMask mask = layers::kDefaultRaycastLayers);
// The colliders that a collider's body (its rigid body's, or its own when static) would reach
// into if it stood `offset` metres from where it is now (world space; nothing is moved), each
// once, in the order they joined the physics world. Touching is not overlapping: a collider
// counts when it reaches in by more than `tolerance` metres. The body's own colliders and
// triggers are never reported; a trigger, disabled or unbuilt collider overlaps nothing.
std::vector<Ref<Collider>> OverlapCollider(World& world, const Collider& collider, Vec3 offset = Vec3::Zero(),
                                           LayerMask mask = layers::kDefaultRaycastLayers, float tolerance = 0.001f);
void IgnoreLayerCollision(World& world, int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(World& world, int layerA, int layerB);
}  // namespace physics

}  // namespace eng
