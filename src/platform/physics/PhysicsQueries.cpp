// Ray, line and sphere casts. Triggers are never hit; the mask is tested per collider (a
// compound body's children may sit on different layers).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Null when the object carries no record; callers check for it.
BodyRecord* RecordOf(const btCollisionObject* o) { return static_cast<BodyRecord*>(o->getUserPointer()); }

// Coarse test for a whole object, made before any shape is tested. layerBits is the union over its
// colliders: a body with parts on layers 3 and 5 passes a mask of 5 alone, and HitCollider later
// drops hits on the layer 3 part.
bool Candidate(const btBroadphaseProxy* proxy, LayerMask mask) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  BodyRecord* r = RecordOf(o);
  return r != nullptr && !r->trigger && !r->dead && (r->layerBits & mask) != 0;
}

// The collider a hit belongs to: for a compound body Bullet reports the child index as the
// triangle index of the hit's shape info.
Collider* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info, LayerMask mask) {
  BodyRecord* r = RecordOf(o);
  if (r == nullptr) return nullptr;
  // On a lone mesh the reported index is a triangle number rather than a child, so anything but a
  // compound uses 0. The info may also be null.
  int index = info && o->getCollisionShape()->isCompound() ? info->m_triangleIndex : 0;
  Collider* c = r->ColliderAt(index);
  if (c == nullptr || !layers::Contains(mask, c->Owner().Layer())) return nullptr;
  return c;
}

// The fraction runs from 0 to 1 along the cast, and the normal is already in world space. MakeHit
// turns both into the public result.
struct Hit {
  float fraction;
  Collider* collider;
  Vec3 normal;
};

// With all false, hits holds only the latest accepted hit; with all true it gathers every one,
// unsorted and possibly several per collider.
struct RayCollect : btCollisionWorld::RayResultCallback {
  LayerMask mask;
  bool all;
  std::vector<Hit> hits;
  RayCollect(LayerMask m, bool a) : mask(m), all(a) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Candidate(proxy, mask); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo, mask);
    // A hit at the very origin means the ray starts inside: that collider is not hit.
    if (c == nullptr || r.m_hitFraction <= 0) return m_closestHitFraction;
    // Only the rotation is applied, since a normal is a direction and must not pick up the
    // object's position.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Lowering m_closestHitFraction clips the rest of the ray, so a later accepted hit is a nearer
    // one and replaces the last. When collecting all, the fraction stays put and farther hits
    // still arrive.
    if (!all) {
      hits.clear();
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    hits.push_back({static_cast<float>(r.m_hitFraction), c, V(n)});
    return m_closestHitFraction;
  }
};

// Keeps the nearest hit of a swept shape. Unlike RayCollect it does not reject a hit at fraction
// 0, so a sphere already touching something at the start can report it.
struct SweepCollect : btCollisionWorld::ConvexResultCallback {
  LayerMask mask;
  Hit best{1.0f, nullptr, {}};
  Vec3 point;
  explicit SweepCollect(LayerMask m) : mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Candidate(proxy, mask); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo, mask);
    // Returning the unchanged fraction leaves the sweep at its length, so a filtered part does not
    // hide what lies behind it.
    if (c == nullptr) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    best = {static_cast<float>(r.m_hitFraction), c, V(n)};
    point = V(r.m_hitPointLocal);
    return r.m_hitFraction;
  }
};

// Needs a unit dir, the same length the cast used and a hit with a collider. A fraction of 0.25 on
// a cast of 40 gives a distance of 10.
RaycastHit MakeHit(Vec3 origin, Vec3 dir, float length, const Hit& h) {
  RaycastHit out;
  out.distance = h.fraction * length;
  out.point = origin + dir * out.distance;
  out.normal = h.normal.Normalized();
  out.collider = Ref<Collider>(h.collider);
  out.rigidbody = Ref<Rigidbody>(h.collider->AttachedRigidbody());
  return out;
}

}  // namespace

// The rigid body's object wins over the collider's own, which may be a different one. Null when
// neither reference resolves.
SceneObject* RaycastHit::Object() const {
  if (Rigidbody* rb = rigidbody.Get()) return &rb->Owner();
  if (Collider* c = collider.Get()) return &c->Owner();
  return nullptr;
}

Transform* RaycastHit::GetTransform() const {
  SceneObject* o = Object();
  return o ? &o->GetTransform() : nullptr;
}

// A cast of unlimited length ends just past the farthest corner of everything in the world,
// so the hit fraction keeps its precision on a table-sized scene.
static float CastLength(btBroadphaseInterface& bp, Vec3 origin, float maxDistance) {
  if (std::isfinite(maxDistance)) return std::max(0.0f, maxDistance);
  btVector3 mn, mx;
  bp.getBroadphaseAabb(mn, mx);
  float far = 0;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick max or min on x, y and z: i = 5 takes max x, min y, max z.
    Vec3 corner{(i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 4) ? mx.z() : mn.z()};
    far = std::max(far, Vec3::Distance(origin, corner));
  }
  // The extra unit keeps the cast from ending exactly on the farthest corner: a corner 12 away
  // gives a length of 13.
  return std::min(far + 1.0f, 1e6f);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
  Vec3 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is refused as well; CastLength would
  // otherwise take it for an unlimited one.
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return std::nullopt;
  // Must precede CastLength, which reads the broadphase bounds, and the cast itself.
  Sync();
  float length = CastLength(*impl_->broadphase, origin, maxDistance);
  RayCollect cb(mask, false);
  impl_->world->rayTest(Bt(origin), Bt(origin + dir * length), cb);
  if (cb.hits.empty()) return std::nullopt;
  return MakeHit(origin, dir, length, cb.hits.back());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
  std::vector<RaycastHit> out;
  Vec3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return out;
  Sync();
  float length = CastLength(*impl_->broadphase, origin, maxDistance);
  RayCollect cb(mask, true);
  impl_->world->rayTest(Bt(origin), Bt(origin + dir * length), cb);
  // Sorting comes before the duplicate check below, so the hit kept for each collider is its
  // nearest one.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  std::vector<Collider*> seen;
  for (const Hit& h : cb.hits) {
    if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;  // a mesh hit twice
    seen.push_back(h.collider);
    out.push_back(MakeHit(origin, dir, length, h));
  }
  return out;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3 start, Vec3 end, LayerMask mask) {
  float length = Vec3::Distance(start, end);
  if (length <= 0) return std::nullopt;
  // The direction goes in unnormalized because Raycast normalizes it; the length bounds the cast.
  // From (0,0,0) to (0,3,4) it reaches 5 units.
  return Raycast(start, end - start, length, mask);
}

// The reported distance is how far the sphere's centre travels, not the distance to the surface
// touched.
std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask mask) {
  Vec3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
  Sync();
  float length = CastLength(*impl_->broadphase, origin, maxDistance);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), Bt(origin));
  btTransform to(btQuaternion::getIdentity(), Bt(origin + dir * length));
  SweepCollect cb(mask);
  impl_->world->convexSweepTest(&sphere, from, to, cb);
  if (cb.best.collider == nullptr) return std::nullopt;
  RaycastHit hit = MakeHit(origin, dir, length, cb.best);
  // MakeHit's point is the centre at impact. A sphere of radius 0.5 dropped from height 10 onto a
  // floor at 0 travels about 9.5, so that point would sit at 0.5; the contact point from the sweep
  // replaces it.
  hit.point = cb.point;
  return hit;
}

namespace physics {
std::optional<RaycastHit> Raycast(World& w, Vec3 o, Vec3 d, float max, LayerMask m) {
  return PhysicsWorld::Of(w).Raycast(o, d, max, m);
}
// The ray's direction need not be unit length, and max is still measured in world units.
std::optional<RaycastHit> Raycast(World& w, const Ray& ray, float max, LayerMask m) {
  return PhysicsWorld::Of(w).Raycast(ray.origin, ray.direction, max, m);
}
std::vector<RaycastHit> RaycastAll(World& w, Vec3 o, Vec3 d, float max, LayerMask m) {
  return PhysicsWorld::Of(w).RaycastAll(o, d, max, m);
}
std::optional<RaycastHit> Linecast(World& w, Vec3 a, Vec3 b, LayerMask m) {
  return PhysicsWorld::Of(w).Linecast(a, b, m);
}
std::optional<RaycastHit> SphereCast(World& w, Vec3 o, float r, Vec3 d, float max, LayerMask m) {
  return PhysicsWorld::Of(w).SphereCast(o, r, d, max, m);
}
// Affects layer pairs, not the casts above: those filter by their mask alone, so an ignored pair
// does not hide a collider from them.
void IgnoreLayerCollision(World& w, int a, int b, bool ignore) {
  PhysicsWorld::Of(w).IgnoreLayerCollision(a, b, ignore);
}
bool GetIgnoreLayerCollision(World& w, int a, int b) { return PhysicsWorld::Of(w).GetIgnoreLayerCollision(a, b); }
}  // namespace physics

}  // namespace eng
