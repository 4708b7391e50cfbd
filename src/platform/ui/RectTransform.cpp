/*
 * Computes a UI rectangle from its anchors, pivot and size delta, and converts between the
 * anchored position and the Transform's local position. No result is cached: GetRect and
 * AnchorReference work upwards through ParentRect on each call, so descendants see a size change
 * at once. The anchor, pivot and size setters go through ChangeRect, which saves anchored
 * positions, applies the change and then rewrites local positions to match.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace eng {

namespace {

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Walks depth first and leaves out o itself. A child without a RectTransform is not listed, but
// the search still goes on below it.
void CollectDescendants(const SceneObject& o, std::vector<RectTransform*>& out) {
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject* child = o.Child(i);
    if (auto* r = child->GetComponent<RectTransform>()) out.push_back(r);
    CollectDescendants(*child, out);
  }
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = Owner().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

// Anchored positions are measured from this point, in the parent's local space. With a parent 200
// wide and pivot 0.5, p.x is -100; anchors 0 to 1 with own pivot 0.25 give t.x = 0.25, so the
// point is at x = -50.
Vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = ParentRect();
  if (parent == nullptr) return {};
  Rect p = parent->GetRect();
  Vec2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
  return {p.x + t.x * p.width, p.y + t.y * p.height};
}

template <class F>
void RectTransform::ChangeRect(F change) {
  // Descendants are listed parents first, so each one is restored against an already
  // restored parent.
  std::vector<RectTransform*> below;
  CollectDescendants(Owner(), below);
  std::vector<Vec3> kept;
  kept.reserve(below.size());
  // Must be read before change() runs: an anchored position is derived from the parent's current
  // rect, which the change may resize or shift.
  for (auto* r : below) kept.push_back(r->AnchoredPosition3D());
  Vec3 own = AnchoredPosition3D();
  change();
  SetAnchoredPosition3D(own);
  for (size_t i = 0; i < below.size(); ++i) below[i]->SetAnchoredPosition3D(kept[i]);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  ChangeRect([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
  ChangeRect([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  ChangeRect([&] {
    // Both anchors change inside one ChangeRect, so the descendants are saved and restored once
    // instead of twice.
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vec2 v) {
  ChangeRect([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
  ChangeRect([&] { sizeDelta_ = v; });
}

Vec2 RectTransform::AnchoredPosition() const { return AnchoredPosition3D().xy(); }

Vec3 RectTransform::AnchoredPosition3D() const {
  Vec3 local = GetTransform().LocalPosition();
  Vec2 ref = AnchorReference();
  return {local.x - ref.x, local.y - ref.y, local.z};
}

void RectTransform::SetAnchoredPosition(Vec2 v) { SetAnchoredPosition3D({v.x, v.y, GetTransform().LocalPosition().z}); }

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
  Vec2 ref = AnchorReference();
  Vec3 target{ref.x + v.x, ref.y + v.y, v.z};
  // An unchanged position causes no write to the Transform.
  if (!(GetTransform().LocalPosition() == target)) GetTransform().SetLocalPosition(target);
}

Vec2 RectTransform::OffsetMin() const {
  Vec2 a = AnchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
  Vec2 a = AnchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moving the lower-left corner changes both size and pivot position. On one axis with position 0,
// size delta 100 and pivot 0.25, the offsets are -25 and 75. Setting -5 gives offset 20, size
// delta 80 and position 15, so the offsets become -5 and 75.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - OffsetMin();
  Vec2 a = AnchoredPosition();
  // ChangeRect puts the old anchored position back, so the shift that holds the opposite corner
  // has to follow it.
  ChangeRect([&] { sizeDelta_ -= offset; });
  SetAnchoredPosition({a.x + offset.x * (1 - pivot_.x), a.y + offset.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - OffsetMax();
  Vec2 a = AnchoredPosition();
  ChangeRect([&] { sizeDelta_ += offset; });
  SetAnchoredPosition({a.x + offset.x * pivot_.x, a.y + offset.y * pivot_.y});
}

// Recurses up to the first object whose parent has no RectTransform. The size is not clamped: a
// sizeDelta of -120 on a stretch of 100 gives -20.
Rect RectTransform::GetRect() const {
  Vec2 parentSize;
  if (RectTransform* parent = ParentRect()) parentSize = parent->GetRect().Size();
  Vec2 size{sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parentSize.x,
            sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parentSize.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int i = static_cast<int>(axis);
  float parentSize = 0;
  if (RectTransform* parent = ParentRect()) parentSize = parent->GetRect().Size()[i];
  Vec2 delta = sizeDelta_;
  // Solves the size formula of GetRect for sizeDelta. With a parent 300 wide and anchors 0 to 1, a
  // size of 250 stores -50; the other axis keeps its value.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = GetRect();
  return {Vec3{r.XMin(), r.YMin(), 0}, Vec3{r.XMin(), r.YMax(), 0}, Vec3{r.XMax(), r.YMax(), 0},
          Vec3{r.XMax(), r.YMin(), 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vec3, 4> c = GetLocalCorners();
  Mat4 m = GetTransform().LocalToWorldMatrix();
  for (auto& p : c) p = m.MultiplyPoint3x4(p);
  return c;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const {
  // Screen-space canvases: world coordinates are screen pixels and the view looks along +Z,
  // so the point under the screen point is where the line (x, y, z) meets the rect's plane.
  const Transform& t = GetTransform();
  Vec3 normal = t.Rotation() * Vec3::Forward();
  Vec3 origin = t.Position();
  // An edge-on plane would make the division below blow up; localPoint is left untouched in that
  // case.
  if (std::fabs(normal.z) < 1e-6f) return false;
  // Dot(normal, p - origin) = 0 with p = (sx, sy, z): solve for z.
  float z = origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
  Vec3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, z});
  localPoint = local.xy();
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  // The rectangle seen along the view (+Z) is the quad of its world corners' x and y: the
  // point is inside when it is on the same side of all four edges. This needs no matrix
  // inverse, and an edge-on rectangle (zero area) contains nothing.
  std::array<Vec3, 4> c = GetWorldCorners();
  float area = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec3& a = c[static_cast<size_t>(i)];
    const Vec3& b = c[static_cast<size_t>((i + 1) % 4)];
    // Sums to twice the signed area. The corner order runs clockwise for an unflipped rectangle,
    // so the sum is then negative; a unit square gives -2.
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-9f) return false;
  // Multiplying by the winding sign lets one test serve both a normal and a mirrored rectangle.
  float sign = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    const Vec3& a = c[static_cast<size_t>(i)];
    const Vec3& b = c[static_cast<size_t>((i + 1) % 4)];
    float cross = (b.x - a.x) * (screenPoint.y - a.y) - (b.y - a.y) * (screenPoint.x - a.x);
    // A cross product of zero means the point is on the edge's line, which does not reject it.
    if (cross * sign < 0) return false;
  }
  return true;
}

RectTransform& EnsureRectTransform(SceneObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return object.AddComponent<RectTransform>();
}

}  // namespace eng
