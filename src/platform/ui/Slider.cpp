/*
 * Maps pointer positions, axis moves and setter calls onto a number in a range, and shows it
 * through the anchors of two rectangles. Pointer input becomes a fraction in UpdateDrag and a
 * value in SetNormalizedValue, while moves step the value directly. Both end in Set, which clamps,
 * stores, repositions and then notifies. offset_ carries the grab point from a press to the drags
 * that follow it.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value is unchanged, but its fraction still moves with the range: 5
  // in 0..10 sits at 0.5, in -10..10 at 0.75.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The bounds are sorted, so minValue_ may exceed maxValue_: a range of 10..0 still clamps 12 to
  // 10.
  float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
  float c = mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

float Slider::Value() const { return wholeNumbers_ ? std::round(value_) : value_; }

float Slider::NormalizedValue() const {
  // An empty range has no fraction to compute, so it shows as 0.
  if (minValue_ == maxValue_) return 0;
  return mathf::InverseLerp(minValue_, maxValue_, Value());
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * mathf::Clamp01(v)); }

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  // Compared after clamping: asking for 12 when already at a maximum of 10 notifies nobody.
  // Listeners run last, so they see the new value and anchors.
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(next);
}

int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
  int axis = Axis();
  float n = NormalizedValue();
  // Right to left at 0.25, the fill spans 0.75..1 and the handle sits at 0.75; the other axis
  // keeps the parent's full extent.
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    if (Reversed()) min[axis] = 1 - n;
    else max[axis] = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    min[axis] = max[axis] = Reversed() ? 1 - n : n;
    handle->SetAnchors(min, max);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly rather than through Set, so a value clamped here does not notify.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

// The anchors are fractions of the parent, so the parent is the area to measure against; the
// handle itself moves with the value.
RectTransform* Slider::ClickRect() const {
  if (RectTransform* h = handleRect.Get())
    if (RectTransform* parent = h->ParentRect()) return parent;
  if (RectTransform* f = fillRect.Get())
    if (RectTransform* parent = f->ParentRect()) return parent;
  return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = ClickRect();
  if (area == nullptr) return;
  Vec2 local;
  if (!area->ScreenPointToLocalPoint(e.position, local)) return;
  Rect r = area->GetRect();
  int axis = Axis();
  float size = r.Size()[axis];
  if (size <= 0) return;
  // With an area from -100, 200 wide, and the pointer at 50 without offset, t is 150 / 200 = 0.75,
  // or 0.25 when reversed.
  float t = mathf::Clamp01((local[axis] - offset_[axis] - r.Min()[axis]) / size);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsLeft(e) || !IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  // Cleared first, or the offset of an earlier handle grab would shift a press beside the handle.
  offset_ = {};
  RectTransform* handle = handleRect.Get();
  if (handle != nullptr && handle->ContainsScreenPoint(e.position)) {
    // Grabbing the handle keeps it under the pointer where it was grabbed.
    Vec2 local;
    if (handle->ScreenPointToLocalPoint(e.position, local)) offset_ = local - handle->GetRect().Center();
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsLeft(e) || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

float Slider::StepSize() const { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }

// A neighbour along the slider's axis wins over stepping the value. Reversed flips the sign: right
// to left in 0..1, Left takes 0.5 to 0.6.
void Slider::OnMove(AxisEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  int axis = Axis();
  float sign = Reversed() ? -1.0f : 1.0f;
  switch (e.moveDir) {
    case MoveDirection::Left:
      if (axis == 0 && FindSelectableOnLeft() == nullptr) SetValue(Value() - sign * StepSize());
      else Selectable::OnMove(e);
      break;
    case MoveDirection::Right:
      if (axis == 0 && FindSelectableOnRight() == nullptr) SetValue(Value() + sign * StepSize());
      else Selectable::OnMove(e);
      break;
    case MoveDirection::Up:
      if (axis == 1 && FindSelectableOnUp() == nullptr) SetValue(Value() + sign * StepSize());
      else Selectable::OnMove(e);
      break;
    case MoveDirection::Down:
      if (axis == 1 && FindSelectableOnDown() == nullptr) SetValue(Value() - sign * StepSize());
      else Selectable::OnMove(e);
      break;
    case MoveDirection::None: break;
  }
}

// Along its own axis an automatically navigated slider keeps the move for its value.
Selectable* Slider::FindSelectableOnLeft() const {
  // OnMove takes this null as leave to step the value.
  if (navigation.mode == Navigation::Mode::Automatic && Axis() == 0) return nullptr;
  return Selectable::FindSelectableOnLeft();
}
Selectable* Slider::FindSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Automatic && Axis() == 0) return nullptr;
  return Selectable::FindSelectableOnRight();
}
Selectable* Slider::FindSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Automatic && Axis() == 1) return nullptr;
  return Selectable::FindSelectableOnUp();
}
Selectable* Slider::FindSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Automatic && Axis() == 1) return nullptr;
  return Selectable::FindSelectableOnDown();
}

}  // namespace eng
