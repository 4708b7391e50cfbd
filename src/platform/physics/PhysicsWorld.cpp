#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

namespace {

BodyRecord* RecordOfObject(const btCollisionObject* o) {
  return o ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

// Decides which pairs of Bullet objects the broadphase hands to the narrowphase: the layer
// matrix, no pair within one rigid body, contacts only with a dynamic body, trigger
// overlaps only when one side has a rigid body (kinematic included).
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    BodyRecord* a = RecordOfObject(static_cast<btCollisionObject*>(p0->m_clientObject));
    BodyRecord* b = RecordOfObject(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (a == nullptr || b == nullptr || (IsStatic(a) && IsStatic(b))) return false;
    if ((a->collideMask & b->layerBits) == 0) return false;
    if (a->rigidbody != nullptr && a->rigidbody == b->rigidbody) return false;
    if (a->trigger || b->trigger) return a->hasBody || b->hasBody;
    return a->dynamic || b->dynamic;
  }
};

float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
  switch (std::max(ma, mb)) {
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    case PhysicMaterialCombine::Average: break;
  }
  return 0.5f * (a + b);
}

const PhysicMaterial& MaterialAt(const btCollisionObjectWrapper* w, int index) {
  static const PhysicMaterial kDefault;
  BodyRecord* r = RecordOfObject(w->getCollisionObject());
  if (r == nullptr) return kDefault;
  Collider* c = r->ColliderAt(index);
  return c ? c->Material() : kDefault;
}

// Per-point material of the two colliders involved (a compound body may mix materials).
// Runs inside Bullet's narrowphase: it only computes numbers.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1) {
  const PhysicMaterial& m0 = MaterialAt(w0, index0);
  const PhysicMaterial& m1 = MaterialAt(w1, index1);
  cp.m_combinedFriction = Combine(m0.dynamicFriction, m1.dynamicFriction, m0.frictionCombine, m1.frictionCombine);
  cp.m_combinedRestitution = Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
  return true;
}

}  // namespace

// ---- Bullet set-up ----------------------------------------------------------------------

BodyRecord::~BodyRecord() {
  delete object;  // shapes after the object that uses them
  shapes.clear();
  meshes.clear();
}

PhysicsImpl::PhysicsImpl(PhysicsWorld& o) : owner(o) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = MakeDispatcher(config.get(), *this);
  // The broadphase keeps each box grown by a margin (5 cm by default) so that small moves
  // need no tree update; at table-top scale that pairs every object with all within a hand's
  // width. A centimetre suits toy-sized bodies (measured: 5 mm updates the tree too often).
  gDbvtMargin = 0.01f;
  broadphase = MakeBroadphase();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  filter = std::make_unique<LayerFilter>();
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  // Bullet refreshes the bounds of sleeping objects (resting statics included, see
  // BuildSingle) every step unless told not to; SyncPoses refreshes those of every object it
  // moves, so only awake ones need it.
  world->setForceUpdateAllAabbs(false);
  gContactAddedCallback = &OnContactAdded;
  btContactSolverInfo& info = world->getSolverInfo();
  // Toy-scale tuning: a shallower penetration is resolved by the split impulse (no bounce
  // energy added), so 5 cm bodies do not hop off the floor.
  info.m_splitImpulse = 1;
  info.m_splitImpulsePenetrationThreshold = -0.002f;
  info.m_numIterations = 10;
}

PhysicsImpl::~PhysicsImpl() {
  for (auto& r : records) RemoveFromWorld(*r);
  records.clear();
  world.reset();
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  for (int i = 0; i < 32; ++i) matrix_[i] = layers::kEverything;
  impl_ = std::make_unique<PhysicsImpl>(*this);
  impl_->world->setGravity(btVector3(gravity_.x, gravity_.y, gravity_.z));
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the service (teardown order) must not call back into it.
  for (Collider* c : impl_->colliders) {
    if (c == nullptr) continue;
    c->rt_.world = nullptr;
    c->rt_.record = nullptr;
    c->rt_.registered = false;
  }
  for (Rigidbody* rb : impl_->rigidbodies) {
    rb->rt_.world = nullptr;
    rb->rt_.record = nullptr;
    rb->rt_.registered = false;
  }
}

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  impl_->world->setGravity(btVector3(g.x, g.y, g.z));
  for (auto& r : impl_->records)
    if (r->kind == BodyRecord::Kind::Rigid && r->object) {
      auto* body = static_cast<btRigidBody*>(r->object);
      body->setGravity(r->rigidbody && r->rigidbody->UseGravity() ? btVector3(g.x, g.y, g.z) : btVector3(0, 0, 0));
      body->activate();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("Physics: IgnoreLayerCollision with a layer outside 0..31 is ignored");
    return;
  }
  if (ignore) {
    matrix_[a] &= ~layers::Bit(b);
    matrix_[b] &= ~layers::Bit(a);
  } else {
    matrix_[a] |= layers::Bit(b);
    matrix_[b] |= layers::Bit(a);
  }
  // Existing broadphase pairs were admitted under the old matrix: rebuild everything.
  for (auto& r : impl_->records) r->dirty = true;
  for (Collider* c : impl_->colliders) {
    if (c == nullptr) continue;
    impl_->Detach(*c);
    if (!c->rt_.dirty) impl_->QueueDirty(*c);
  }
  impl_->structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[a] & layers::Bit(b)) == 0;
}

bool PairAllowedByLayers(const PhysicsWorld& w, int a, int b) { return !w.GetIgnoreLayerCollision(a, b); }

// ---- registration -----------------------------------------------------------------------

void PhysicsImpl::ListCollider(Collider& c) {
  c.rt_.listIndex = colliders.size();
  colliders.push_back(&c);
}

void PhysicsImpl::UnlistCollider(Collider& c) {
  size_t i = c.rt_.listIndex;
  ENG_ASSERT(i < colliders.size() && colliders[i] == &c, "a registered collider is not at its slot");
  colliders[i] = nullptr;
  // Close the holes once they are half the list: linear over any number of removals.
  if (++colliderHoles * 2 <= colliders.size()) return;
  size_t n = 0;
  for (Collider* k : colliders)
    if (k) {
      k->rt_.listIndex = n;
      colliders[n++] = k;
    }
  colliders.resize(n);
  colliderHoles = 0;
}

void PhysicsImpl::QueueDirty(Collider& c) {
  c.rt_.dirty = true;
  c.rt_.dirtyIndex = dirtyColliders.size();
  dirtyColliders.push_back(&c);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.rt_.registered) return;
  c.rt_.world = this;
  c.rt_.registered = true;
  if (c.rt_.serial == 0) c.rt_.serial = impl_->nextSerial++;
  impl_->ListCollider(c);
  ColliderChanged(c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool quiet) {
  if (!c.rt_.registered) return;
  impl_->Detach(c);
  size_t before = impl_->pendingExits.size();
  impl_->DropPairsOf(c);
  if (quiet) impl_->pendingExits.resize(before);
  c.rt_.registered = false;
  if (c.rt_.dirty) {
    auto& dirty = impl_->dirtyColliders;
    size_t i = c.rt_.dirtyIndex;
    if (i < dirty.size() && dirty[i] == &c) dirty[i] = nullptr;
    else std::erase(dirty, &c);  // queued before a sync that is still running
  }
  c.rt_.dirty = false;
  impl_->UnlistCollider(c);
  impl_->FlushExits();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (!c.rt_.registered) return;
  impl_->Detach(c);
  if (!c.rt_.dirty) impl_->QueueDirty(c);
  impl_->structureDirty = true;
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
  if (rb.rt_.registered) return;
  rb.rt_.world = this;
  rb.rt_.registered = true;
  impl_->rigidbodies.insert(&rb);
  ++impl_->bodyOwners[&rb.Owner()];
  auto rec = std::make_unique<BodyRecord>(BodyRecord::Kind::Rigid);
  rec->serial = impl_->nextSerial++;
  rec->rigidbody = &rb;
  rb.rt_.record = rec.get();
  impl_->records.push_back(std::move(rec));
  // Colliders below now belong to this body (or stay with a nearer one: Attach decides).
  for (Collider* c : rb.Owner().GetComponentsInChildren<Collider>())
    if (c->rt_.registered) ColliderChanged(*c);
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
  if (!rb.rt_.registered) return;
  BodyRecord* rec = rb.rt_.record;
  std::vector<Collider*> members;
  if (rec) {
    for (Collider* c : rec->colliders)
      if (c) members.push_back(c);
    for (WheelCollider* w : rec->wheels)
      if (w) members.push_back(w);
    // Velocity survives a rebuild, not a removal.
    rec->dead = true;
    rec->rigidbody = nullptr;
  }
  // Triggers riding on this body become static or move to an ancestor's body.
  if (auto it = impl_->riders.find(&rb); it != impl_->riders.end())
    for (BodyRecord* r : it->second)
      for (Collider* c : r->colliders)
        if (c) members.push_back(c);
  rb.rt_.registered = false;
  rb.rt_.record = nullptr;
  impl_->rigidbodies.erase(&rb);
  if (auto it = impl_->bodyOwners.find(&rb.Owner()); it != impl_->bodyOwners.end() && --it->second == 0)
    impl_->bodyOwners.erase(it);
  for (Collider* c : members) ColliderChanged(*c);
  impl_->structureDirty = true;
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb, bool rebuild) {
  BodyRecord* rec = rb.rt_.record;
  if (!rb.rt_.registered || rec == nullptr) return;
  if (rebuild || rec->object == nullptr) {
    rec->dirty = true;
    impl_->structureDirty = true;
    // Triggers riding on it change kind (kinematic / dynamic does not matter to them).
  } else {
    impl_->ApplyBodySettings(*rec);
  }
}

void PhysicsWorld::Sync() {
  impl_->SyncStructure();
  impl_->SyncPoses();
}

int PhysicsWorld::BodyCount() const { return impl_->world->getNumCollisionObjects(); }

int PhysicsWorld::ActiveBodyCount() const {
  int n = 0;
  for (auto& r : impl_->records)
    if (r->kind == BodyRecord::Kind::Rigid && r->object && r->object->isActive() && r->dynamic) ++n;
  return n;
}

int PhysicsWorld::ContactManifoldCount() const { return impl_->dispatcher->getNumManifolds(); }

// ---- stepping ---------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep() { Simulate(world_.GetTime().fixedDeltaTime); }

void PhysicsWorld::Simulate(float dt) {
  if (dt <= 0) return;
  Sync();
  impl_->StepWheels(dt);
  for (auto& r : impl_->records)
    if (r->kind == BodyRecord::Kind::Rigid && r->object) {
      auto* b = static_cast<btRigidBody*>(r->object);
      const btVector3& l = b->getLinearVelocity();
      const btVector3& a = b->getAngularVelocity();
      r->preLinear = {l.x(), l.y(), l.z()};
      r->preAngular = {a.x(), a.y(), a.z()};
    }
  // One Bullet step per fixed step: no interpolation, the same result for the same inputs.
  impl_->triggerTouches.clear();
  {
    TimeTotal::Scope timed(libraryStep_);
    impl_->world->stepSimulation(dt, 0, dt);
  }

  // Write the moved bodies back to their transforms.
  for (auto& rp : impl_->records) {
    BodyRecord& r = *rp;
    if (r.kind != BodyRecord::Kind::Rigid || !r.dynamic || r.object == nullptr || r.rigidbody == nullptr) continue;
    if (!r.object->isActive()) continue;
    const btTransform& t = r.object->getWorldTransform();
    btQuaternion q = t.getRotation();
    Quat rot{q.x(), q.y(), q.z(), q.w()};
    const btVector3& o = t.getOrigin();
    Vec3 pos = Vec3{o.x(), o.y(), o.z()} - rot * r.comOffset;
    Transform& tr = r.rigidbody->GetTransform();
    tr.SetPositionAndRotation(pos, rot);
    r.lastPos = tr.Position();
    r.lastRot = tr.Rotation();
  }
  impl_->CollectPairs();
}

}  // namespace eng
