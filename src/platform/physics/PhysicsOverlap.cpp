// Overlap queries: which colliders a body would reach into at another place. Bullet's contact
// test of the body's own collision object, put at the place for the test and back at once;
// triggers, removed records and colliders off the mask are filtered per collider, as the casts
// do.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Bullet asks needsCollision for each broadphase candidate, then calls addSingleResult for each
// contact point of those let through. The result gathers in found.
struct OverlapCollect : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  LayerMask mask;
  float tolerance;
  std::vector<Collider*> found;
  OverlapCollect(const btCollisionObject* p, LayerMask m, float t) : probe(p), mask(m), tolerance(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == probe) return false;
    auto* r = static_cast<const BodyRecord*>(o->getUserPointer());
    return r != nullptr && !r->trigger && !r->dead && (r->layerBits & mask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Distance is negative when the shapes penetrate. With a tolerance of 0.01, a point at -0.005
    // is ignored and one at -0.02 counts.
    if (cp.getDistance() >= -tolerance) return 0;
    // The probe may be on either side of the pair, so the other object and its child index must be
    // taken from the same, opposite side.
    bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    auto* r = static_cast<const BodyRecord*>(other->getUserPointer());
    if (r == nullptr) return 0;
    int index = other->getCollisionShape()->isCompound() ? (probeIsA ? indexB : indexA) : 0;
    Collider* c = r->ColliderAt(index);
    // layerBits joins the layers of a whole body, so a child off the mask can still get this far.
    if (c == nullptr || !layers::Contains(mask, c->Owner().Layer())) return 0;
    // One collider can yield several contact points but is listed once.
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

// The offset is a world-space shift; the rotation stays. The object carries every collider of its
// body, so siblings of the given collider are moved and tested too.
std::vector<Ref<Collider>> PhysicsWorld::OverlapCollider(const Collider& collider, Vec3 offset, LayerMask mask,
                                                         float tolerance) {
  std::vector<Ref<Collider>> out;
  Sync();
  const BodyRecord* rec = collider.rt_.record;
  if (!collider.rt_.registered || rec == nullptr || rec->object == nullptr || rec->trigger || rec->dead) return out;
  btCollisionObject* object = rec->object;
  // A copy, not a reference: the object's transform is overwritten below and must be put back from
  // this.
  const btTransform pose = object->getWorldTransform();
  btTransform moved = pose;
  moved.setOrigin(pose.getOrigin() + btVector3(offset.x, offset.y, offset.z));
  object->setWorldTransform(moved);
  OverlapCollect cb(object, mask, tolerance);
  impl_->world->contactTest(object, cb);
  object->setWorldTransform(pose);
  // Serial order makes the result independent of the order in which Bullet reports contacts.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const Collider* x, const Collider* y) { return x->rt_.serial < y->rt_.serial; });
  for (Collider* c : cb.found) out.emplace_back(c);
  return out;
}

namespace physics {
std::vector<Ref<Collider>> OverlapCollider(World& w, const Collider& collider, Vec3 offset, LayerMask mask,
                                           float tolerance) {
  return PhysicsWorld::Of(w).OverlapCollider(collider, offset, mask, tolerance);
}
}  // namespace physics

}  // namespace eng
