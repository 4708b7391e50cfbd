/*
 * Ties each collider's settings to the physics world that simulates them. Enabling a collider
 * registers it with the world, and disabling or destroying it takes it out. Most setters only
 * store a value and mark the body for a rebuild, so several changes in a row can share one
 * rebuild. SetMaterial writes straight to the live Bullet object instead, and GetBounds reads the
 * result back from Bullet's shape.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace eng {

// rt_ is left out on purpose: the copy starts unregistered and joins the world through its own
// OnEnable.
Collider::Collider(const Collider& other)
    : Component(other), kind_(other.kind_), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
  // The derived shape class is already gone at this point, so the removal can rely only on
  // Collider's own members.
  if (rt_.registered && rt_.world) rt_.world->RemoveCollider(*this, true);
}

void Collider::Awake() {}

void Collider::OnEnable() { PhysicsWorld::Of(GetWorld()).AddCollider(*this); }

void Collider::OnDisable() {
  if (rt_.registered && rt_.world) rt_.world->RemoveCollider(*this);
}

void Collider::OnLayerChanged() { MarkDirty(); }
void Collider::OnTransformParentChanged() { MarkDirty(); }

void Collider::MarkDirty() {
  // An unregistered collider needs no mark, since its stored values are there to be read when it
  // is built.
  if (rt_.registered && rt_.world) rt_.world->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkDirty();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  // The per-point material is read when contact points are made; the object's own values
  // matter for the first point of a new pair.
  if (rt_.record && rt_.record->object) {
    // The object belongs to the whole body, so among several colliders on one body the last call
    // decides these two values.
    rt_.record->object->setFriction(material.dynamicFriction);
    rt_.record->object->setRestitution(material.bounciness);
  }
}

Rigidbody* Collider::AttachedRigidbody() const { return RegisteredBodyAbove(*this); }

Bounds Collider::GetBounds() const {
  // Only this collider's body is brought up to date, unless bodies are still to be built.
  if (PhysicsWorld* w = rt_.world) {
    PhysicsImpl& impl = *w->impl_;
    if (impl.structureDirty || rt_.record == nullptr) w->Sync();
    else impl.SyncPose(*rt_.record, Transform::LatestChangeStamp());
  }
  // Read only after the update above, which may have built or replaced the record.
  BodyRecord* r = rt_.record;
  if (r == nullptr || r->object == nullptr || kind_ == Kind::Wheel) return Bounds(GetTransform().Position(), {});
  btVector3 mn, mx;
  const btCollisionShape* shape = r->object->getCollisionShape();
  if (shape->isCompound() && rt_.childIndex >= 0) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    // An index outside the compound falls through to the bounds of the whole body below.
    if (rt_.childIndex < compound->getNumChildShapes()) {
      // Child transforms are relative to the body: an unrotated body at (2, 0, 0) with a child at
      // (0, 1, 0) puts the shape at (2, 1, 0).
      btTransform t = r->object->getWorldTransform() * compound->getChildTransform(rt_.childIndex);
      compound->getChildShape(rt_.childIndex)->getAabb(t, mn, mx);
      return Bounds::MinMax({mn.x(), mn.y(), mn.z()}, {mx.x(), mx.y(), mx.z()});
    }
  }
  shape->getAabb(r->object->getWorldTransform(), mn, mx);
  return Bounds::MinMax({mn.x(), mn.y(), mn.z()}, {mx.x(), mx.y(), mx.z()});
}

Transform* Collision::GetTransform() const {
  SceneObject* o = gameObject.Get();
  return o ? &o->GetTransform() : nullptr;
}

// ---- shapes -----------------------------------------------------------------------------

void BoxCollider::SetCenter(Vec3 c) {
  center_ = c;
  MarkDirty();
}
void BoxCollider::SetSize(Vec3 s) {
  size_ = s;
  MarkDirty();
}
void SphereCollider::SetCenter(Vec3 c) {
  center_ = c;
  MarkDirty();
}
void SphereCollider::SetRadius(float r) {
  radius_ = r;
  MarkDirty();
}
void CapsuleCollider::SetCenter(Vec3 c) {
  center_ = c;
  MarkDirty();
}
void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  MarkDirty();
}
void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  MarkDirty();
}
void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Warning("CapsuleCollider '" + Owner().Name() + "': direction " + std::to_string(axis) +
                 " is not 0, 1 or 2; kept " + std::to_string(direction_));
    // The body is not marked, as nothing changed.
    return;
  }
  direction_ = axis;
  MarkDirty();
}
void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  MarkDirty();
}
void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  auto m = std::make_shared<CollisionMesh>();
  m->vertices = std::move(vertices);
  m->triangles = std::move(triangles);
  // Hands over to the shared-pointer overload, which marks the body.
  SetMesh(std::move(m));
}
void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  MarkDirty();
}

}  // namespace eng
