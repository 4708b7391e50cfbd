// Trigger pairs in the narrowphase: a trigger needs to know only whether it overlaps the other
// collider, so its pairs get a yes/no shape test instead of Bullet's contact generation
// (closest points, penetration depth, a persistent manifold kept per pair). Every other pair
// goes through Bullet's own near callback unchanged.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace eng {

namespace {

BodyRecord* RecordOf(const btCollisionObject* o) { return static_cast<BodyRecord*>(o->getUserPointer()); }

// The dispatcher knows the physics it belongs to, so that its (plain function) near callback
// can hand the overlaps it finds to that physics.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  TriggerDispatcher(btCollisionConfiguration* config, PhysicsImpl& impl) : btCollisionDispatcher(config), impl_(impl) {}
  PhysicsImpl& Impl() const { return impl_; }

 private:
  PhysicsImpl& impl_;
};

// Calls f(shape, world transform, child index) for each convex part of the object.
template <class F>
void ForEachPart(const btCollisionObject* o, F&& f) {
  const btCollisionShape* s = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  if (s->isConvex()) {
    f(static_cast<const btConvexShape*>(s), t, 0);
    return;
  }
  if (!s->isCompound()) return;
  auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i) {
    const btCollisionShape* child = c->getChildShape(i);
    if (child->isConvex()) f(static_cast<const btConvexShape*>(child), t * c->getChildTransform(i), i);
  }
}

// Distance from p to the box of half extents h centred on the origin (0 inside).
btScalar PointBoxDistance(const btVector3& p, const btVector3& h) {
  btVector3 d(std::max(btFabs(p.x()) - h.x(), btScalar(0)), std::max(btFabs(p.y()) - h.y(), btScalar(0)),
              std::max(btFabs(p.z()) - h.z(), btScalar(0)));
  return d.length();
}

// Whether two boxes (half extents ha, hb, margins included) overlap: no separating axis among
// the 15 candidates of two oriented boxes.
bool BoxesOverlap(const btVector3& ha, const btTransform& ta, const btVector3& hb, const btTransform& tb) {
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  // b's axes and centre in a's frame.
  btMatrix3x3 r = ra.transposeTimes(rb);
  btVector3 t = ra.transpose() * (tb.getOrigin() - ta.getOrigin());
  btMatrix3x3 abs;
  const btScalar eps = btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs[i][j] = btFabs(r[i][j]) + eps;
  for (int i = 0; i < 3; ++i)
    if (btFabs(t[i]) > ha[i] + hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2]) return false;
  for (int j = 0; j < 3; ++j)
    if (btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
        ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j] + hb[j])
      return false;
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar dist = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      btScalar reach = ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j] + hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
      if (dist > reach) return false;
    }
  }
  return true;
}

// Whether two convex shapes at their poses overlap, as Bullet's narrowphase would find them
// touching or penetrating: the same shape model as its pair algorithm for those shapes.
bool ConvexShapesOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
  btVector3 amin, amax, bmin, bmax;
  a->getAabb(ta, amin, amax);
  b->getAabb(tb, bmin, bmax);
  if (!TestAabbAgainstAabb2(amin, amax, bmin, bmax)) return false;
  const int ka = a->getShapeType(), kb = b->getShapeType();
  // Spheres and boxes, the usual trigger pairs, in closed form. Two spheres and two boxes
  // meet as exact solids; a sphere meets a box as Bullet's general convex test sees them: a
  // point grown by the radius against a smaller box grown by its margin (rounded edges).
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
    return (ta.getOrigin() - tb.getOrigin()).length() <=
           static_cast<const btSphereShape*>(a)->getRadius() + static_cast<const btSphereShape*>(b)->getRadius();
  if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
    return BoxesOverlap(static_cast<const btBoxShape*>(a)->getHalfExtentsWithMargin(), ta,
                        static_cast<const btBoxShape*>(b)->getHalfExtentsWithMargin(), tb);
  if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) return ConvexShapesOverlap(b, tb, a, ta);
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE) {
    auto* box = static_cast<const btBoxShape*>(b);
    btVector3 local = tb.invXform(ta.getOrigin());
    return PointBoxDistance(local, box->getHalfExtentsWithoutMargin()) <= a->getMargin() + box->getMargin();
  }
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(a, b, &simplex, &depth);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  return out.m_hasResult && out.m_distance <= 0;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  BodyRecord* r0 = RecordOf(o0);
  BodyRecord* r1 = RecordOf(o1);
  const bool trigger = r0 != nullptr && r1 != nullptr && (r0->trigger || r1->trigger);
  if (!trigger || !r0->overlapTestable || !r1->overlapTestable) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // The broadphase keeps pairs of grown boxes; most trigger pairs are apart even by the
  // bounds Bullet keeps per object (which hold the shapes' own).
  if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                            pair.m_pProxy1->m_aabbMax))
    return;
  if (!dispatcher.needsCollision(o0, o1)) return;
  btVector3 min0, max0, min1, max1;
  o0->getCollisionShape()->getAabb(o0->getWorldTransform(), min0, max0);
  o1->getCollisionShape()->getAabb(o1->getWorldTransform(), min1, max1);
  if (!TestAabbAgainstAabb2(min0, max0, min1, max1)) return;
  auto& touches = static_cast<TriggerDispatcher&>(dispatcher).Impl().triggerTouches;
  ForEachPart(o0, [&](const btConvexShape* s0, const btTransform& t0, int i0) {
    ForEachPart(o1, [&](const btConvexShape* s1, const btTransform& t1, int i1) {
      if (ConvexShapesOverlap(s0, t0, s1, t1)) touches.push_back({r0, i0, r1, i1});
    });
  });
}

}  // namespace

bool OverlapTestable(const btCollisionShape* s) {
  if (s->isConvex() || s->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return true;
  if (!s->isCompound()) return false;
  auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i) {
    const btCollisionShape* child = c->getChildShape(i);
    if (!child->isConvex() && child->getShapeType() != EMPTY_SHAPE_PROXYTYPE) return false;
  }
  return true;
}

std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config, PhysicsImpl& impl) {
  auto d = std::make_unique<TriggerDispatcher>(config, impl);
  d->setNearCallback(&NearCallback);
  return d;
}

}  // namespace eng
