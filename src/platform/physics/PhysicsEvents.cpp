// Contact and trigger events: found in Bullet's manifolds after the step, compared with the
// previous step's pairs, then delivered to components once Bullet is idle.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

// Resting contacts hover within a fraction of a millimetre; farther points are only
// Bullet's look-ahead.
constexpr float kTouchDistance = 0.001f;

uint64_t KeyOf(const Collider* a, const Collider* b) {
  uint64_t x = PhysicsImpl::Serial(*a), y = PhysicsImpl::Serial(*b);
  return x < y ? (x << 32) | y : (y << 32) | x;
}

// Calls f on every live, awoken component of the object. Components added by a callback are
// not reached in this pass; none is removed during it (destruction is deferred).
template <class F>
void SendTo(SceneObject* o, F&& f) {
  if (o == nullptr || !o->Alive() || o->DestroyQueued() || !o->ActiveInHierarchy()) return;
  const size_t n = o->Components().size();
  for (size_t i = 0; i < n && i < o->Components().size(); ++i) {
    Component* c = o->Components()[i].get();
    if (c->Alive() && c->Awoken()) f(*c);
  }
}

// The objects a trigger event on collider c goes to: its own object and its body's object.
template <class F>
void SendTrigger(Collider& c, F&& f) {
  SceneObject* own = &c.Owner();
  SendTo(own, f);
  if (Rigidbody* rb = c.AttachedRigidbody())
    if (&rb->Owner() != own) SendTo(&rb->Owner(), f);
}

SceneObject* ContactReceiver(Collider& c) {
  Rigidbody* rb = c.AttachedRigidbody();
  return rb ? &rb->Owner() : &c.Owner();
}

Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Velocity of a point of the body before the step: the approach speed of a new contact
// (after the step the solver has already stopped it).
Vec3 PointVelocity(const BodyRecord* r, const btVector3& p) {
  if (r == nullptr || r->kind != BodyRecord::Kind::Rigid || r->object == nullptr) return {};
  auto* b = static_cast<const btRigidBody*>(r->object);
  return r->preLinear + Vec3::Cross(r->preAngular, V(p - b->getCenterOfMassPosition()));
}

// The other side of a contact as seen by `self`; selfIsBody0 tells which manifold side it is.
Collision MakeCollision(Collider& self, Collider& other, const btPersistentManifold& m, bool selfIsBody0) {
  Collision col;
  col.collider = Ref<Collider>(&other);
  col.rigidbody = Ref<Rigidbody>(other.AttachedRigidbody());
  col.gameObject = Ref<SceneObject>(ContactReceiver(other));
  const BodyRecord* selfRec = PhysicsImpl::Record(self);
  const BodyRecord* otherRec = PhysicsImpl::Record(other);
  btVector3 impulse(0, 0, 0);
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    Collider* c0 = static_cast<BodyRecord*>(m.getBody0()->getUserPointer())->ColliderAt(p.m_index0);
    Collider* c1 = static_cast<BodyRecord*>(m.getBody1()->getUserPointer())->ColliderAt(p.m_index1);
    if (!((c0 == &self && c1 == &other) || (c0 == &other && c1 == &self))) continue;
    if (p.getDistance() > kTouchDistance) continue;
    ContactPoint cp;
    // normalWorldOnB points from body1 toward body0.
    Vec3 n = V(p.m_normalWorldOnB);
    cp.normal = selfIsBody0 ? n : -n;
    cp.point = V(selfIsBody0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
    cp.separation = p.getDistance();
    cp.thisCollider = Ref<Collider>(&self);
    cp.otherCollider = Ref<Collider>(&other);
    impulse += p.m_normalWorldOnB * (selfIsBody0 ? p.getAppliedImpulse() : -p.getAppliedImpulse());
    col.contacts.push_back(std::move(cp));
    if (col.contacts.size() == 1) {
      btVector3 at = selfIsBody0 ? p.getPositionWorldOnA() : p.getPositionWorldOnB();
      col.relativeVelocity = PointVelocity(otherRec, at) - PointVelocity(selfRec, at);
    }
  }
  col.impulse = V(impulse);
  return col;
}

}  // namespace

bool PhysicsImpl::AddPair(const BodyRecord& ra, int indexA, const BodyRecord& rb, int indexB, bool trigger,
                          const btPersistentManifold* m) {
  Collider* a = ra.ColliderAt(indexA);
  Collider* b = rb.ColliderAt(indexB);
  if (a == nullptr || b == nullptr) return false;
  bool simple = ra.colliders.size() == 1 && rb.colliders.size() == 1;
  if (!simple && !PairAllowedByLayers(owner, a->Owner().Layer(), b->Owner().Layer())) return false;
  PairState s;
  s.key = KeyOf(a, b);
  s.flipped = Serial(*a) > Serial(*b);
  s.a = s.flipped ? b : a;
  s.b = s.flipped ? a : b;
  s.trigger = trigger;
  s.manifold = m;
  scratch.push_back(s);
  return true;
}

void PhysicsImpl::CollectPairs() {
  scratch.clear();
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    auto* ra = static_cast<BodyRecord*>(m->getBody0()->getUserPointer());
    auto* rb = static_cast<BodyRecord*>(m->getBody1()->getUserPointer());
    if (ra == nullptr || rb == nullptr || ra->dead || rb->dead) continue;
    bool trigger = ra->trigger || rb->trigger;
    bool simple = ra->colliders.size() == 1 && rb->colliders.size() == 1;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      if (AddPair(*ra, p.m_index0, *rb, p.m_index1, trigger, m) && simple) break;
    }
  }
  // Trigger pairs the narrowphase tested for overlap only (no manifold).
  for (const TriggerTouch& t : triggerTouches)
    if (!t.a->dead && !t.b->dead) AddPair(*t.a, t.indexA, *t.b, t.indexB, true, nullptr);
  triggerTouches.clear();
  std::sort(scratch.begin(), scratch.end(), [](const PairState& x, const PairState& y) { return x.key < y.key; });
  scratch.erase(std::unique(scratch.begin(), scratch.end(),
                            [](const PairState& x, const PairState& y) { return x.key == y.key; }),
                scratch.end());

  // Begins and ends, by a merge of the two sorted lists.
  struct Event {
    PairState pair;
    bool begin;
  };
  std::vector<Event> events;
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < scratch.size()) {
    if (j == scratch.size() || (i < pairs.size() && pairs[i].key < scratch[j].key)) {
      events.push_back({pairs[i++], false});
    } else if (i == pairs.size() || scratch[j].key < pairs[i].key) {
      events.push_back({scratch[j++], true});
    } else {
      ++i;
      ++j;
    }
  }
  pairs.swap(scratch);
  if (events.empty()) return;

  // Build everything that reads Bullet's manifolds before any component runs.
  struct Delivery {
    int order;  // 0 collision enter, 1 collision exit, 2 trigger enter, 3 trigger exit
    uint64_t key;
    Ref<Collider> a, b;
    Collision forA, forB;
  };
  std::vector<Delivery> out;
  out.reserve(events.size());
  for (Event& e : events) {
    Delivery d;
    d.order = (e.pair.trigger ? 2 : 0) + (e.begin ? 0 : 1);
    d.key = e.pair.key;
    d.a = Ref<Collider>(e.pair.a);
    d.b = Ref<Collider>(e.pair.b);
    if (!e.pair.trigger) {
      if (e.begin) {
        bool aIsBody0 = !e.pair.flipped;
        d.forA = MakeCollision(*e.pair.a, *e.pair.b, *e.pair.manifold, aIsBody0);
        d.forB = MakeCollision(*e.pair.b, *e.pair.a, *e.pair.manifold, !aIsBody0);
      } else {
        d.forA.collider = d.b;
        d.forA.rigidbody = Ref<Rigidbody>(e.pair.b->AttachedRigidbody());
        d.forA.gameObject = Ref<SceneObject>(ContactReceiver(*e.pair.b));
        d.forB.collider = d.a;
        d.forB.rigidbody = Ref<Rigidbody>(e.pair.a->AttachedRigidbody());
        d.forB.gameObject = Ref<SceneObject>(ContactReceiver(*e.pair.a));
      }
    }
    out.push_back(std::move(d));
  }
  std::stable_sort(out.begin(), out.end(), [](const Delivery& x, const Delivery& y) {
    return x.order != y.order ? x.order < y.order : x.key < y.key;
  });

  ++dispatching;
  for (Delivery& d : out) {
    Collider* a = d.a.Get();
    Collider* b = d.b.Get();
    if (a == nullptr || b == nullptr) continue;
    switch (d.order) {
      case 0:
        SendTo(ContactReceiver(*a), [&](Component& c) { c.OnCollisionEnter(d.forA); });
        if (d.b.Get()) SendTo(ContactReceiver(*b), [&](Component& c) { c.OnCollisionEnter(d.forB); });
        break;
      case 1:
        SendTo(ContactReceiver(*a), [&](Component& c) { c.OnCollisionExit(d.forA); });
        if (d.b.Get()) SendTo(ContactReceiver(*b), [&](Component& c) { c.OnCollisionExit(d.forB); });
        break;
      case 2:
        SendTrigger(*a, [&](Component& c) {
          if (Collider* o = d.b.Get()) c.OnTriggerEnter(*o);
        });
        SendTrigger(*b, [&](Component& c) {
          if (Collider* o = d.a.Get()) c.OnTriggerEnter(*o);
        });
        break;
      default:
        SendTrigger(*a, [&](Component& c) {
          if (Collider* o = d.b.Get()) c.OnTriggerExit(*o);
        });
        SendTrigger(*b, [&](Component& c) {
          if (Collider* o = d.a.Get()) c.OnTriggerExit(*o);
        });
        break;
    }
  }
  --dispatching;
  FlushExits();
}

void PhysicsImpl::DropPairsOf(Collider& c) {
  // The collider leaves the simulation: its open trigger overlaps end now, while it is alive.
  for (const PairState& p : pairs) {
    if (p.a != &c && p.b != &c) continue;
    if (!p.trigger) continue;
    Collider* other = p.a == &c ? p.b : p.a;
    pendingExits.push_back({Ref<Collider>(other), Ref<Collider>(&c)});
    pendingExits.push_back({Ref<Collider>(&c), Ref<Collider>(other)});
  }
  std::erase_if(pairs, [&c](const PairState& p) { return p.a == &c || p.b == &c; });
}

void PhysicsImpl::FlushExits() {
  if (dispatching > 0) return;  // delivered when the current pass ends
  ++dispatching;
  while (!pendingExits.empty()) {
    std::vector<PendingExit> list;
    list.swap(pendingExits);
    for (PendingExit& e : list) {
      Collider* receiver = e.receiver.Get();
      Collider* other = e.other.Get();
      if (receiver == nullptr || other == nullptr) continue;
      SendTrigger(*receiver, [&](Component& c) {
        if (Collider* o = e.other.Get()) c.OnTriggerExit(*o);
      });
    }
  }
  --dispatching;
}

}  // namespace eng
