#pragma once
// A slider: a value between minValue and maxValue (rounded to whole numbers when
// wholeNumbers), shown by a fill rectangle and a handle rectangle whose anchors follow the
// normalised value. Dragging (or pressing) inside the handle's parent rectangle (else the
// fill's parent) sets the value from the pointer's position along the slider's direction; a
// press on the handle keeps the offset between pointer and handle centre. Move events along
// the slider's axis step it by a tenth of the range (1 with whole numbers).
//
// SetValue notifies onValueChanged when the value changed; SetValueWithoutNotify never does.
// Changing the range re-clamps the value (notifying a change).
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  EventList<float> onValueChanged;

  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  float Value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float v);

  // Re-positions fill and handle for the current value.
  void UpdateVisuals();

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;
  Selectable* FindSelectableOnLeft() const override;
  Selectable* FindSelectableOnRight() const override;
  Selectable* FindSelectableOnUp() const override;
  Selectable* FindSelectableOnDown() const override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  int Axis() const;
  bool Reversed() const;
  RectTransform* ClickRect() const;
  void UpdateDrag(const PointerEventData& e);
  float StepSize() const;

  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Vec2 offset_;
};

}  // namespace eng
