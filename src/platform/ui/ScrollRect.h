#pragma once
// A scroll view: its content rectangle moves inside the viewport (the viewport rect, else the
// scroll rect's own) by dragging and by the mouse wheel (scrollSensitivity units per wheel
// step), along the enabled axes. Clamped keeps the content covering the viewport (content
// smaller than the viewport stays at its top-left); Unrestricted lets it go anywhere.
//
// The normalised position is, per axis, 0 at the left / bottom end and 1 at the right / top
// end of the content; an axis whose content is not larger than the viewport reads 0.
// onValueChanged fires whenever the content moved, with the new normalised position.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"
#include "platform/ui/EventInterfaces.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 1;
  EventList<Vec2> onValueChanged;

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  // Content and view bounds in the view's local space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  void MoveContentTo(Vec2 anchoredPosition);
  Vec2 ClampOffset(Vec2 anchoredPosition) const;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
};

}  // namespace eng
