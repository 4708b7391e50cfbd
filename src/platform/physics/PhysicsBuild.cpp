// Building Bullet objects from colliders and rigid bodies, and keeping their poses in step
// with the transforms.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComp(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

bool Near(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 1e-12f; }
bool Near(Quat a, Quat b) { return std::fabs(std::fabs(Quat::Dot(a, b)) - 1.0f) < 1e-7f; }
// The same rotation, give or take float rounding (q and -q are one rotation). Not the dot
// product: for a quaternion whose length rounds a little off 1 it misses 1 by a float step
// even against itself, and a pose compared with itself must not read as moved.
bool SameRotation(Quat a, Quat b) {
  auto d2 = [](Quat x, Quat y, float s) {
    float dx = x.x - s * y.x, dy = x.y - s * y.y, dz = x.z - s * y.z, dw = x.w - s * y.w;
    return dx * dx + dy * dy + dz * dz + dw * dw;
  };
  return std::min(d2(a, b, 1.0f), d2(a, b, -1.0f)) < 1e-12f;
}

// Collision margins scale with the body: Bullet's default 4 cm would swallow a 5 cm box.
// Boxes keep their margin inside their extents; hulls and triangles add theirs outside, so
// those get a very thin one.
float BoxMargin(Vec3 halfExtents) {
  float m = std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
  return std::clamp(0.1f * m, 0.0005f, 0.04f);
}
constexpr float kHullMargin = 0.001f;
constexpr float kMeshMargin = 0.001f;

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  Vec3 center;    // world position of the shape's origin
  Quat rotation;  // world rotation of the shape
  float volume = 0;
  float size = 0;  // smallest extent, for sleep and CCD tuning
};

// Builds a collider's shape at its current world pose and scale. Concave meshes keep their
// data in rec. Returns no shape for an empty mesh.
BuiltShape MakeShape(Collider& c, BodyRecord& rec) {
  BuiltShape out;
  Transform& t = c.GetTransform();
  Vec3 scale = Abs(t.LossyScale());
  out.rotation = t.Rotation();
  switch (c.GetKind()) {
    case Collider::Kind::Box: {
      auto& b = static_cast<BoxCollider&>(c);
      Vec3 half = Vec3::Scale(Abs(b.Size()), scale) * 0.5f;
      half = Vec3::Max(half, Vec3{1e-4f, 1e-4f, 1e-4f});
      auto s = std::make_unique<btBoxShape>(Bt(half));
      s->setMargin(BoxMargin(half));
      out.shape = std::move(s);
      out.center = t.TransformPoint(b.Center());
      out.volume = 8.0f * half.x * half.y * half.z;
      out.size = 2.0f * std::min(half.x, std::min(half.y, half.z));
      break;
    }
    case Collider::Kind::Sphere: {
      auto& s = static_cast<SphereCollider&>(c);
      float r = std::max(1e-4f, std::fabs(s.Radius()) * MaxComp(scale));
      out.shape = std::make_unique<btSphereShape>(r);
      out.center = t.TransformPoint(s.Center());
      out.volume = 4.18879f * r * r * r;
      out.size = 2.0f * r;
      break;
    }
    case Collider::Kind::Capsule: {
      auto& cc = static_cast<CapsuleCollider&>(c);
      int axis = cc.Direction();
      float along = scale[axis];
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(1e-4f, std::fabs(cc.Radius()) * across);
      float h = std::max(0.0f, std::fabs(cc.Height()) * along - 2.0f * r);
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      else out.shape = std::make_unique<btCapsuleShape>(r, h);
      out.center = t.TransformPoint(cc.Center());
      out.volume = 3.14159f * r * r * (h + 1.33333f * r);
      out.size = 2.0f * r;
      break;
    }
    case Collider::Kind::Mesh: {
      auto& m = static_cast<MeshCollider&>(c);
      const auto& mesh = m.Mesh();
      if (!mesh || mesh->vertices.empty()) break;
      out.center = t.Position();
      Vec3 ls = t.LossyScale();  // signed: mirrored meshes stay mirrored
      Vec3 mn = Vec3::Scale(mesh->vertices[0], ls), mx = mn;
      for (Vec3 v : mesh->vertices) {
        Vec3 p = Vec3::Scale(v, ls);
        mn = Vec3::Min(mn, p);
        mx = Vec3::Max(mx, p);
      }
      Vec3 ext = mx - mn;
      out.volume = std::max(1e-9f, ext.x * ext.y * ext.z);
      out.size = std::max(1e-3f, std::min(ext.x, std::min(ext.y, ext.z)));
      if (m.Convex()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (Vec3 v : mesh->vertices) hull->addPoint(Bt(Vec3::Scale(v, ls)), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        out.shape = std::move(hull);
      } else {
        if (mesh->triangles.size() < 3) break;
        auto& verts = rec.meshVertices.emplace_back();
        auto& idx = rec.meshIndices.emplace_back(mesh->triangles);
        verts.reserve(mesh->vertices.size() * 3);
        for (Vec3 v : mesh->vertices) {
          Vec3 p = Vec3::Scale(v, ls);
          verts.push_back(p.x);
          verts.push_back(p.y);
          verts.push_back(p.z);
        }
        int nv = static_cast<int>(mesh->vertices.size());
        for (int& i : idx)
          if (i < 0 || i >= nv) i = 0;  // a broken index collapses its triangle
        auto array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(idx.size() / 3), idx.data(),
                                                                  3 * static_cast<int>(sizeof(int)), nv, verts.data(),
                                                                  3 * static_cast<int>(sizeof(float)));
        auto tri = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        tri->setMargin(kMeshMargin);
        rec.meshes.push_back(std::move(array));
        out.shape = std::move(tri);
      }
      break;
    }
    case Collider::Kind::Wheel: break;
  }
  return out;
}

bool IsConcave(const Collider& c) {
  return c.GetKind() == Collider::Kind::Mesh && !static_cast<const MeshCollider&>(c).Convex();
}

}  // namespace

Rigidbody* RegisteredBodyAbove(const Collider& c) {
  // The physics world counts the objects holding a registered body: the walk up asks each
  // object one lookup instead of casting each of its components.
  const PhysicsImpl* impl = c.rt_.world ? c.rt_.world->impl_.get() : nullptr;
  for (const SceneObject* o = &c.Owner(); o != nullptr; o = o->Parent()) {
    if (impl && !impl->bodyOwners.contains(o)) continue;
    for (Rigidbody* rb : o->GetComponents<Rigidbody>())
      if (rb->rt_.registered) return rb;
  }
  return nullptr;
}

void PhysicsImpl::RemoveFromWorld(BodyRecord& rec) {
  if (rec.object && rec.inWorld) {
    if (rec.kind == BodyRecord::Kind::Rigid) world->removeRigidBody(static_cast<btRigidBody*>(rec.object));
    else world->removeCollisionObject(rec.object);
  }
  rec.inWorld = false;
  delete rec.object;
  rec.object = nullptr;
  rec.shapes.clear();
  rec.meshes.clear();
  rec.meshVertices.clear();
  rec.meshIndices.clear();
}

void PhysicsImpl::Detach(Collider& c) {
  BodyRecord* rec = c.rt_.record;
  if (rec == nullptr) return;
  c.rt_.record = nullptr;
  if (c.GetKind() == Collider::Kind::Wheel) {
    std::erase(rec->wheels, static_cast<WheelCollider*>(&c));
    return;
  }
  for (Collider*& m : rec->colliders)
    if (m == &c) m = nullptr;
  if (rec->kind == BodyRecord::Kind::Rigid) rec->dirty = true;
  else rec->dead = true;
  structureDirty = true;
}

void PhysicsImpl::UpdateMasks(BodyRecord& rec) {
  rec.layerBits = 0;
  rec.collideMask = 0;
  for (Collider* c : rec.colliders)
    if (c) {
      int layer = c->Owner().Layer();
      rec.layerBits |= layers::Bit(layer);
      rec.collideMask |= owner.CollisionMaskOf(layer);
    }
}

void PhysicsImpl::Attach(Collider& c) {
  c.rt_.dirty = false;
  Rigidbody* rb = RegisteredBodyAbove(c);
  if (c.GetKind() == Collider::Kind::Wheel) {
    if (rb && rb->rt_.record) {
      c.rt_.record = rb->rt_.record;
      rb->rt_.record->wheels.push_back(static_cast<WheelCollider*>(&c));
    }
    return;
  }
  if (c.IsTrigger() || rb == nullptr) {
    auto rec = std::make_unique<BodyRecord>(c.IsTrigger() ? BodyRecord::Kind::Trigger : BodyRecord::Kind::Static);
    rec->serial = nextSerial++;
    rec->colliders.push_back(&c);
    rec->rigidbody = c.IsTrigger() ? rb : nullptr;
    c.rt_.record = rec.get();
    c.rt_.childIndex = 0;
    BuildSingle(*rec);
    if (rec->rigidbody) riders[rec->rigidbody].push_back(rec.get());
    records.push_back(std::move(rec));
    return;
  }
  BodyRecord* rec = rb->rt_.record;
  c.rt_.record = rec;
  rec->colliders.push_back(&c);
  rec->dirty = true;
}

BodyRecord* PhysicsImpl::RecordOf(Rigidbody& rb) { return rb.rt_.record; }

void PhysicsImpl::SyncStructure() {
  if (!structureDirty) return;
  structureDirty = false;
  std::vector<Collider*> list;
  list.swap(dirtyColliders);
  for (Collider* c : list)
    if (c && c->rt_.registered && c->rt_.dirty) Attach(*c);
  for (auto& r : records)
    if (!r->dead && r->dirty && r->kind == BodyRecord::Kind::Rigid) BuildRigid(*r);
  std::erase_if(records, [this](std::unique_ptr<BodyRecord>& r) {
    if (!r->dead) return false;
    RemoveFromWorld(*r);
    if (r->kind == BodyRecord::Kind::Trigger && r->rigidbody)
      if (auto it = riders.find(r->rigidbody); it != riders.end()) {
        std::erase(it->second, r.get());
        if (it->second.empty()) riders.erase(it);
      }
    return true;
  });
}

void PhysicsImpl::BuildSingle(BodyRecord& rec) {
  RemoveFromWorld(rec);
  rec.dirty = false;
  Collider* c = rec.colliders[0];
  BuiltShape s = MakeShape(*c, rec);
  c->rt_.builtScale = c->GetTransform().LossyScale();
  UpdateMasks(rec);
  rec.trigger = rec.kind == BodyRecord::Kind::Trigger;
  rec.hasBody = rec.rigidbody != nullptr;
  rec.dynamic = false;
  rec.lastPos = c->GetTransform().Position();
  rec.lastRot = c->GetTransform().Rotation();
  rec.lookedAt = 0;
  posesCurrent = false;
  rec.comOffset = Quat::Inverse(s.rotation) * (s.center - rec.lastPos);  // shape centre offset
  if (!s.shape) return;                                                  // an empty mesh: nothing to collide with
  auto* obj = new btCollisionObject();
  obj->setCollisionShape(s.shape.get());
  rec.overlapTestable = OverlapTestable(s.shape.get());
  rec.shapes.push_back(std::move(s.shape));
  obj->setWorldTransform(btTransform(Bt(s.rotation), Bt(s.center)));
  obj->setUserPointer(&rec);
  obj->setFriction(c->Material().dynamicFriction);
  obj->setRestitution(c->Material().bounciness);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rec.hasBody) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    obj->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // A static collider that is not a trigger rests: Bullet neither refreshes its bounds every
    // step (SyncPoses does when it is moved) nor tests it against bodies that sleep too. A
    // trigger stays awake: a body asleep inside it still overlaps it.
    if (!rec.trigger) obj->setActivationState(ISLAND_SLEEPING);
  }
  obj->setCollisionFlags(flags);
  rec.object = obj;
  world->addCollisionObject(obj);
  rec.inWorld = true;
}

namespace {

// One collider's shape as a child of its body's shape.
struct Child {
  BuiltShape s;
  Vec3 localPos;  // in the body's rotated frame, from the object's origin
  Quat localRot;
};

}  // namespace

// The shapes of a body's colliders, in the body's frame, with their total volume, the
// volume-weighted sum of their positions and the smallest extent. Colliders left out (a
// concave mesh on a moving body, an empty mesh) get child index -1.
struct PhysicsImpl::BodyShapes {
  std::vector<Child> list;
  std::vector<Collider*> used;  // the collider of each child
  float volume = 0, minSize = 1e9f;
  Vec3 weighted;
};

namespace {

// The body's root shape from its children (none: an empty shape; one at the centre of mass:
// that shape itself; else a compound about the centre of mass), kept in rec.shapes, with the
// inertia of `mass` spread by volume. An empty body gets a nominal size in minSize.
btCollisionShape* RootShape(BodyRecord& rec, PhysicsImpl::BodyShapes& ch, float mass, Vec3 com, Vec3& inertia) {
  std::vector<Child>& children = ch.list;
  bool single = children.size() == 1 && Near(children[0].localPos, com) && Near(children[0].localRot, Quat::Identity());
  if (children.empty()) {
    rec.shapes.push_back(std::make_unique<btEmptyShape>());
    inertia = Vec3::One() * (0.4f * mass * 0.01f);
    ch.minSize = 0.1f;
  } else if (single) {
    btVector3 in;
    children[0].s.shape->calculateLocalInertia(mass, in);
    inertia = {in.x(), in.y(), in.z()};
    rec.shapes.push_back(std::move(children[0].s.shape));
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    for (Child& c : children) {
      float m = ch.volume > 0 ? mass * c.s.volume / ch.volume : mass / static_cast<float>(children.size());
      btVector3 in;
      c.s.shape->calculateLocalInertia(m, in);
      // Child inertia turned into the body frame plus the parallel-axis term (diagonal only).
      btMatrix3x3 r(Bt(c.localRot));
      btMatrix3x3 local = r.scaled(in) * r.transpose();
      Vec3 d = c.localPos - com;
      inertia.x += local[0][0] + m * (d.y * d.y + d.z * d.z);
      inertia.y += local[1][1] + m * (d.x * d.x + d.z * d.z);
      inertia.z += local[2][2] + m * (d.x * d.x + d.y * d.y);
      compound->addChildShape(btTransform(Bt(c.localRot), Bt(c.localPos - com)), c.s.shape.get());
      rec.shapes.push_back(std::move(c.s.shape));
    }
    rec.shapes.push_back(std::move(compound));
  }
  return rec.shapes.back().get();
}

// Scale-aware tuning: sleep when slower than a tenth of the body's size per second (at least
// 1 cm/s, at most 0.5 m/s) and turning slower than ~6 degrees per second; sweep small fast
// bodies so they do not pass through thin floors.
void TuneForSize(btRigidBody& body, float minSize) {
  float size = std::max(minSize, 0.01f);
  body.setSleepingThresholds(std::clamp(0.1f * size, 0.01f, 0.5f), 0.1f);
  body.setCcdMotionThreshold(0.5f * size);
  body.setCcdSweptSphereRadius(0.4f * size);
}

}  // namespace

PhysicsImpl::BodyShapes PhysicsImpl::ShapeBody(BodyRecord& rec, const Rigidbody& rb, Vec3 pos, Quat rot) {
  BodyShapes out;
  Quat inv = Quat::Inverse(rot);
  for (Collider* c : rec.colliders) {
    if (IsConcave(*c) && !rb.IsKinematic()) {
      Log::Warning("Physics: a concave MeshCollider on '" + c->Owner().Name() +
                   "' is left out of its non-kinematic Rigidbody (make it convex or the body kinematic)");
      c->rt_.childIndex = -1;
      continue;
    }
    BuiltShape s = MakeShape(*c, rec);
    c->rt_.builtScale = c->GetTransform().LossyScale();
    c->rt_.builtLocalPos = inv * (c->GetTransform().Position() - pos);
    c->rt_.builtLocalRot = inv * c->GetTransform().Rotation();
    if (!s.shape) {
      c->rt_.childIndex = -1;
      continue;
    }
    Child ch{std::move(s), {}, {}};
    ch.localPos = inv * (ch.s.center - pos);
    ch.localRot = inv * ch.s.rotation;
    out.volume += ch.s.volume;
    out.weighted += ch.localPos * ch.s.volume;
    out.minSize = std::min(out.minSize, ch.s.size);
    c->rt_.childIndex = static_cast<int>(out.used.size());
    out.used.push_back(c);
    out.list.push_back(std::move(ch));
  }
  return out;
}

void PhysicsImpl::BuildRigid(BodyRecord& rec) {
  Rigidbody& rb = *rec.rigidbody;
  btVector3 linVel(rb.rt_.pendingVelocity.x, rb.rt_.pendingVelocity.y, rb.rt_.pendingVelocity.z);
  btVector3 angVel(rb.rt_.pendingAngular.x, rb.rt_.pendingAngular.y, rb.rt_.pendingAngular.z);
  bool wasAsleep = false;
  if (rec.object) {
    auto* old = static_cast<btRigidBody*>(rec.object);
    linVel = old->getLinearVelocity();
    angVel = old->getAngularVelocity();
    wasAsleep = !old->isActive();
  }
  RemoveFromWorld(rec);
  rec.dirty = false;
  std::erase(rec.colliders, nullptr);

  Transform& bt = rb.GetTransform();
  Vec3 pos = bt.Position();
  Quat rot = bt.Rotation();
  rec.lastPos = pos;
  rec.lastRot = rot;
  rec.lookedAt = 0;
  posesCurrent = false;

  BodyShapes children = ShapeBody(rec, rb, pos, rot);
  // Colliders left out stay attached (their record) but are not children of the shape; the
  // child index order of `colliders` must match the compound's children.
  std::vector<Collider*> leftOut;
  for (Collider* c : rec.colliders)
    if (c->rt_.childIndex < 0) leftOut.push_back(c);
  rec.colliders = children.used;
  for (Collider* c : leftOut) rec.colliders.push_back(c);  // indices past the shape's children
  UpdateMasks(rec);

  Vec3 com = children.volume > 0 ? children.weighted / children.volume : Vec3::Zero();
  if (rb.comSet_) com = Vec3::Scale(rb.com_, bt.LossyScale());
  rec.comOffset = com;

  float mass = std::max(1e-7f, rb.Mass());
  Vec3 inertia;
  btCollisionShape* root = RootShape(rec, children, mass, com, inertia);
  rec.overlapTestable = OverlapTestable(root);
  rec.inertia = inertia / mass;  // per kilogram: a mass change scales it

  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, root, Bt(inertia));
  auto* body = new btRigidBody(info);
  body->setUserPointer(&rec);
  body->setWorldTransform(btTransform(Bt(rot), Bt(pos + rot * com)));
  body->setInterpolationWorldTransform(body->getWorldTransform());
  rec.object = body;
  TuneForSize(*body, children.minSize);
  if (!rec.colliders.empty()) {
    body->setFriction(rec.colliders[0]->Material().dynamicFriction);
    body->setRestitution(rec.colliders[0]->Material().bounciness);
  }
  ApplyBodySettings(rec);
  world->addRigidBody(body);
  rec.inWorld = true;
  if (!rb.IsKinematic()) {
    body->setLinearVelocity(linVel * body->getLinearFactor());
    body->setAngularVelocity(angVel * body->getAngularFactor());
  }
  if (wasAsleep && linVel.length2() == 0 && angVel.length2() == 0) body->setActivationState(ISLAND_SLEEPING);
  rb.rt_.pendingVelocity = {};
  rb.rt_.pendingAngular = {};

  // Triggers riding on this body keep following it.
  if (auto it = riders.find(&rb); it != riders.end())
    for (BodyRecord* r : it->second) r->hasBody = true;
}

void PhysicsImpl::ApplyBodySettings(BodyRecord& rec) {
  if (rec.kind != BodyRecord::Kind::Rigid || rec.object == nullptr || rec.rigidbody == nullptr) return;
  Rigidbody& rb = *rec.rigidbody;
  auto* body = static_cast<btRigidBody*>(rec.object);
  bool kinematic = rb.IsKinematic();
  bool wasKinematic = body->isKinematicObject();
  bool inWorld = rec.inWorld;
  if (inWorld && kinematic != wasKinematic) world->removeRigidBody(body);

  float mass = std::max(1e-7f, rb.Mass());
  if (kinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags((body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                            btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    body->setMassProps(mass, Bt(rec.inertia * mass));
    if (wasKinematic) body->forceActivationState(ACTIVE_TAG);
  }
  body->updateInertiaTensor();
  rec.dynamic = !kinematic;
  rec.hasBody = true;

  // Drag as a per-step velocity factor (1 - drag * dt); Bullet's damping is (1 - d)^dt.
  float dt = owner.GetWorld().GetTime().fixedDeltaTime;
  auto damping = [dt](float drag) {
    float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
  };
  body->setDamping(damping(rb.Drag()), damping(rb.AngularDrag()));

  int m = rb.Constraints();
  body->setLinearFactor(btVector3(m & constraints::kFreezePositionX ? 0.f : 1.f,
                                  m & constraints::kFreezePositionY ? 0.f : 1.f,
                                  m & constraints::kFreezePositionZ ? 0.f : 1.f));
  body->setAngularFactor(btVector3(m & constraints::kFreezeRotationX ? 0.f : 1.f,
                                   m & constraints::kFreezeRotationY ? 0.f : 1.f,
                                   m & constraints::kFreezeRotationZ ? 0.f : 1.f));
  // Bullet's factors filter forces and impulses; the velocity itself must be cut too.
  body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
  body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
  Vec3 g = owner.Gravity();
  if (rb.UseGravity()) body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb.UseGravity() && !kinematic ? Bt(g) : btVector3(0, 0, 0));
  if (inWorld && kinematic != wasKinematic) world->addRigidBody(body);
  if (!kinematic) body->activate();
}

void PhysicsImpl::SyncPoses() {
  // With no transform changed since the last pass and nothing built, every record would be
  // passed over: queries between steps (bounds, rays) then cost nothing here.
  const uint64_t now = Transform::LatestChangeStamp();
  if (posesCurrent && now == posesStamp) return;
  posesCurrent = true;  // a build during the pass clears it again
  posesStamp = now;
  for (auto& rp : records) SyncPose(*rp, now);
}

void PhysicsImpl::SyncPose(BodyRecord& r, uint64_t now) {
  // Bodies whose transforms did not change since the last look (most placed objects, the
  // floor, static triggers) are passed over without reading their world values.
  if (r.dead || r.object == nullptr) return;
  if (r.kind == BodyRecord::Kind::Rigid) {
    if (r.rigidbody == nullptr) return;
    Transform& bt = r.rigidbody->GetTransform();
    bool unchanged = bt.ChangeStamp() <= r.lookedAt;
    for (size_t i = 0; unchanged && i < r.colliders.size(); ++i)
      if (r.colliders[i] != nullptr && r.colliders[i]->GetTransform().ChangeStamp() > r.lookedAt) unchanged = false;
    if (unchanged) return;
    // A collider rescaled or moved on the body changes the shape.
    bool reshaped = false;
    for (Collider* c : r.colliders) {
      if (c == nullptr) continue;
      Transform& ct = c->GetTransform();
      if (!Near(ct.LossyScale(), c->rt_.builtScale)) reshaped = true;
      else if (&ct != &bt) {
        Quat inv = Quat::Inverse(bt.Rotation());
        if (!Near(inv * (ct.Position() - bt.Position()), c->rt_.builtLocalPos) ||
            !SameRotation(inv * ct.Rotation(), c->rt_.builtLocalRot))
          reshaped = true;
      }
      if (reshaped) break;
    }
    if (reshaped) {
      BuildRigid(r);
      return;
    }
    r.lookedAt = now;
    Vec3 pos = bt.Position();
    Quat rot = bt.Rotation();
    if (Near(pos, r.lastPos) && SameRotation(rot, r.lastRot)) return;
    auto* body = static_cast<btRigidBody*>(r.object);
    btTransform t(Bt(rot), Bt(pos + rot * r.comOffset));
    body->setWorldTransform(t);
    // Kinematic bodies keep the previous pose as interpolation start: Bullet derives their
    // velocity from it. A teleported dynamic body starts afresh.
    if (r.dynamic) body->setInterpolationWorldTransform(t);
    body->activate();
    world->updateSingleAabb(body);
    r.lastPos = pos;
    r.lastRot = rot;
  } else {
    if (r.poseTransform == nullptr) {
      if (r.colliders.empty() || r.colliders[0] == nullptr) return;
      r.poseTransform = &r.colliders[0]->GetTransform();
    }
    Transform& ct = *r.poseTransform;
    if (ct.ChangeStamp() <= r.lookedAt) return;
    Collider* c = r.colliders[0];
    if (!Near(ct.LossyScale(), c->rt_.builtScale)) {
      BuildSingle(r);
      return;
    }
    r.lookedAt = now;
    Vec3 pos = ct.Position();
    Quat rot = ct.Rotation();
    if (Near(pos, r.lastPos) && SameRotation(rot, r.lastRot)) return;
    r.object->setWorldTransform(btTransform(Bt(rot), Bt(pos + rot * r.comOffset)));
    world->updateSingleAabb(r.object);
    r.lastPos = pos;
    r.lastRot = rot;
  }
}

}  // namespace eng
