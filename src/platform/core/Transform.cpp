/*
 * Keeps an object's pose as local values and works out world values by recursing up the parent
 * chain on each read. World setters convert into the parent's space and end in a local write, and
 * a write ends in Touch, which stamps the object and its whole subtree. SetParent is the heaviest
 * path: it moves ownership of the SceneObject between child lists or scene roots through World,
 * restores the pose, and only then runs callbacks. The order of siblings is simply the order of
 * the owning list.
 */
#include "platform/core/Transform.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// The newest stamp handed out. NextChangeStamp increments before returning, so the first stamp is
// 1 and 0 is older than any transform's.
uint64_t latestStamp = 0;
}  // namespace

uint64_t Transform::NextChangeStamp() { return ++latestStamp; }
uint64_t Transform::LatestChangeStamp() { return latestStamp; }

// Goes down the whole subtree because a child's world values depend on its ancestors. hasChanged
// is therefore set on descendants too, even though their local values stay the same. Each
// transform gets a stamp of its own, with the parent's lower than its children's.
void Transform::Touch() {
  hasChanged = true;
  changeStamp_ = NextChangeStamp();
  for (const auto& child : owner_->children_) child->transform_.Touch();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  Touch();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

Mat4 Transform::LocalToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

// Needs only the parent's matrix: an object's own rotation and scale don't move its origin.
Vec3 Transform::Position() const {
  return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

Vec3 Transform::LossyScale() const { return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_; }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Takes the parent's rotation off the left: under a parent turned 90 degrees about Y, a world turn
// of 120 about Y is stored as a local 30.
void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? Quat::Inverse(parent_->Rotation()) * q : q); }

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  // Both local values follow from the parent alone: set them, then tell the subtree once.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quat::Inverse(parent_->Rotation()) * q : q).Normalized();
  Touch();
}

void Transform::SetForward(Vec3 dir) { SetRotation(Quat::LookRotation(dir, Vec3::Up(), Rotation())); }

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's. The
// same holds for the axis and angle overload.
void Transform::Rotate(Vec3 eulers, Space space) {
  Quat q = Quat::Euler(eulers);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::Rotate(Vec3 axis, float angleDeg, Space space) {
  if (space == Space::Self) SetLocalRotation(localRotation_ * Quat::AngleAxis(angleDeg, axis));
  else SetRotation(Quat::AngleAxis(angleDeg, axis) * Rotation());
}

// Swings the offset from the point, then turns the object by the same amount. With the point at
// the origin, 180 degrees about Y takes (2, 0, 0) to (-2, 0, 0).
void Transform::RotateAround(Vec3 point, Vec3 axis, float angleDeg) {
  Quat q = Quat::AngleAxis(angleDeg, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  SetRotation(Quat::LookRotation(target - Position(), worldUp, Rotation()));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  // IsChildOf starts at the transform itself, so this one test refuses both itself and its
  // descendants. A cycle would make the walks up the parent chain endless.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Transform: can't make '" + owner_->Name() + "' a child of its own descendant '" +
               parent->owner_->Name() + "'");
    return false;
  }
  // World pose and scene are read before Detach, which clears parent_ and scene_.
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();
  World& world = owner_->GetWorld();
  Scene* scene = owner_->GetScene();
  std::unique_ptr<SceneObject> self = world.Detach(owner_);
  if (parent) {
    parent_ = parent;
    parent->owner_->children_.push_back(std::move(self));
  } else {
    world.AttachRoot(std::move(self), scene ? *scene : world.TargetScene());
  }
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
    localRotation_ = parent_ ? (Quat::Inverse(parent_->Rotation()) * rot).Normalized() : rot;
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // World scale 6 under a parent of scale 2 gives local 3. On an axis where the parent's scale
    // is 0 the world value is kept as the local one instead of dividing.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  Touch();
  // The new parent may be active where the old one wasn't, or the reverse, so the active state is
  // settled before the callbacks.
  owner_->UpdateHierarchyActive();
  auto tell = [](SceneObject* o) {
    for (const auto& c : o->components_)
      if (c->Awoken() && !c->destroyed_) c->OnTransformParentChanged();
  };
  if (owner_->children_.empty()) {  // most moves: no walk to build
    tell(owner_);
    return true;
  }
  // Descendants are told as well, since their chain of ancestors changed. An explicit stack is
  // used, and the last child is visited first.
  std::vector<SceneObject*> stack{owner_};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    tell(o);
    for (const auto& child : o->children_) stack.push_back(child.get());
  }
  return true;
}

int Transform::ChildCount() const { return owner_->ChildCount(); }

Transform* Transform::GetChild(int index) const {
  SceneObject* c = owner_->Child(index);
  return c ? &c->transform_ : nullptr;
}

// Takes the first child of a matching name at each level and doesn't go back: if two children are
// called "a" and only the second has a "b", "a/b" gives nullptr. An empty path gives nullptr too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : t->owner_->children_)
      if (child->Name() == part) {
        next = &child->transform_;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->owner_->children_ : owner_->GetScene()->roots_;
  const size_t i = list.IndexOf(owner_);
  return i < list.size() ? static_cast<int>(i) : 0;
}

// The item is taken out before it is inserted, so index is its final place: moving A to 2 in A, B,
// C, D gives B, C, A, D. Out of range values are clamped. World values don't depend on the order,
// so there is no Touch.
void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->owner_->children_ : owner_->GetScene()->roots_;
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto item = list.Take(static_cast<size_t>(from));
  list.insert(static_cast<size_t>(index), std::move(item));
}

void Transform::SetAsLastSibling() {
  auto& list = parent_ ? parent_->owner_->children_ : owner_->GetScene()->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// SetParent takes each child out of the list, which ends the loop. Going from the back, children
// A, B, C join the scene roots as C, B, A.
void Transform::DetachChildren() {
  while (!owner_->children_.empty()) owner_->children_.back()->transform_.SetParent(nullptr, true);
}

}  // namespace eng
