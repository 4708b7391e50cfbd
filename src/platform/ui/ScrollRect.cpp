/*
 * Moves a content rectangle under a view rectangle in response to drags, wheel steps and
 * normalised positions. Bounds measures both rectangles in the view's local space, and the
 * position and clamping code works from that. Drag, wheel and SetNormalizedPosition all end in
 * MoveContentTo, which holds disabled axes, applies ClampOffset and raises onValueChanged. A drag
 * needs OnBeginDrag to succeed first, since OnDrag relies on the start points stored there.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr) return false;
  viewBounds = view->GetRect();
  auto corners = c->GetWorldCorners();
  Vec2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
  for (const Vec3& w : corners) {
    // Going through world space means the content need not be a direct child of the view. Rotated
    // content is measured by its enclosing upright box.
    Vec2 p = view->GetTransform().InverseTransformPoint(w).xy();
    mn = Vec2::Min(mn, p);
    mx = Vec2::Max(mx, p);
  }
  contentBounds = Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
  return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return {};
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    float hidden = cb.Size()[a] - vb.Size()[a];
    // With the view from -100 to 100 and the content from -300 to 200, hidden is 300 and the
    // result is 200 / 300, about 0.67. The value is not clamped, so unrestricted content can read
    // below 0 or above 1.
    out[a] = hidden > 0 ? (vb.Min()[a] - cb.Min()[a]) / hidden : 0.0f;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  Rect cb, vb;
  RectTransform* c = content.Get();
  if (!Bounds(cb, vb) || c == nullptr) return;
  Vec2 pos = c->AnchoredPosition();
  for (int a = 0; a < 2; ++a) {
    float hidden = cb.Size()[a] - vb.Size()[a];
    if (hidden <= 0) continue;
    // Inverts NormalizedPosition: with view minimum -100 and hidden 300, p = 1 wants the content
    // minimum at -400, which lines up the two maximum edges.
    float wantMin = vb.Min()[a] - p[a] * hidden;
    // Content bounds are in the view's space; assume no rotation or scale between content's
    // parent and the view beyond a uniform factor along the axis.
    float scale = 1;
    if (RectTransform* parent = c->ParentRect()) {
      Vec3 unit = View()->GetTransform().InverseTransformVector(
          parent->GetTransform().TransformVector(a == 0 ? Vec3::Right() : Vec3::Up()));
      scale = a == 0 ? unit.x : unit.y;
      if (std::fabs(scale) < 1e-6f) scale = 1;
    }
    // The gap is in view units but the anchored position is in the parent's units: at scale 2, a
    // gap of 30 moves the content by 15.
    pos[a] += (wantMin - cb.Min()[a]) / scale;
  }
  MoveContentTo(pos);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  Vec2 p = NormalizedPosition();
  p.x = v;
  SetNormalizedPosition(p);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  Vec2 p = NormalizedPosition();
  p.y = v;
  SetNormalizedPosition(p);
}

Vec2 ScrollRect::ClampOffset(Vec2 anchoredPosition) const {
  RectTransform* c = content.Get();
  if (c == nullptr || movementType == MovementType::Unrestricted) return anchoredPosition;
  Vec2 old = c->AnchoredPosition();
  // Places the content at the proposed position just to measure it there. The old position must be
  // put back before returning, and no event is raised for this trial move.
  c->SetAnchoredPosition(anchoredPosition);
  Rect cb, vb;
  Vec2 fix;
  if (Bounds(cb, vb)) {
    for (int a = 0; a < 2; ++a) {
      float hidden = cb.Size()[a] - vb.Size()[a];
      if (hidden <= 0) {
        // Smaller than the view: stick to the top (vertical) or left (horizontal) edge.
        fix[a] = a == 0 ? vb.Min()[a] - cb.Min()[a] : vb.Max()[a] - cb.Max()[a];
      } else if (cb.Min()[a] > vb.Min()[a]) {
        // A gap has opened at the low edge: content from -80 against a view from -100 gives a fix
        // of -20.
        fix[a] = vb.Min()[a] - cb.Min()[a];
      } else if (cb.Max()[a] < vb.Max()[a]) {
        fix[a] = vb.Max()[a] - cb.Max()[a];
      }
    }
  }
  c->SetAnchoredPosition(old);
  return anchoredPosition + fix;
}

void ScrollRect::MoveContentTo(Vec2 anchoredPosition) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  Vec2 old = c->AnchoredPosition();
  Vec2 target = anchoredPosition;
  if (!horizontal) target.x = old.x;
  if (!vertical) target.y = old.y;
  target = ClampOffset(target);
  // Clamping can shift a disabled axis too, so it is reset a second time.
  if (!horizontal) target.x = old.x;
  if (!vertical) target.y = old.y;
  // Without this check, pushing against a limit would raise onValueChanged with nothing moved.
  if (target == old) return;
  c->SetAnchoredPosition(target);
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || content.Get() == nullptr) return;
  RectTransform* view = View();
  // From where the press began, so the content stays under the finger across the drag
  // threshold.
  if (view == nullptr || !view->ScreenPointToLocalPoint(e.pressPosition, pointerStart_)) return;
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !IsActiveAndEnabled()) return;
  RectTransform* view = View();
  Vec2 local;
  if (view == nullptr || !view->ScreenPointToLocalPoint(e.position, local)) return;
  // Measured from the drag's start instead of from the last event, so movement past a limit does
  // not add up and the content stays tied to the pointer.
  MoveContentTo(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActiveAndEnabled() || content.Get() == nullptr) return;
  Vec2 d = e.scrollDelta;
  // Wheel up shows what is above: the content moves down.
  d.y *= -1;
  // With one axis enabled, the stronger delta of the other axis drives it, so a plain vertical
  // wheel also scrolls a horizontal view. The y used here is already negated.
  if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
  if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
  MoveContentTo(content->AnchoredPosition() + d * scrollSensitivity);
}

}  // namespace eng
