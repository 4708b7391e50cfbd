#pragma once
// Interfaces a component implements to receive UI events. The event system finds handlers by
// type among the components of the target object (only components active and enabled), and
// for pointer events also up the hierarchy: the first object at or above the hit that has a
// handler of the event's kind receives it.
//
//   class Joystick : public Component, public PointerDownHandler, public DragHandler { ... };
namespace eng {

class BaseEventData;
class PointerEventData;
class AxisEventData;

struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct InitializePotentialDragHandler {
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct DropHandler {
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct UpdateSelectedHandler {
  virtual ~UpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(BaseEventData& e) = 0;
};
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void OnSelect(BaseEventData& e) = 0;
};
struct DeselectHandler {
  virtual ~DeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& e) = 0;
};
struct MoveHandler {
  virtual ~MoveHandler() = default;
  virtual void OnMove(AxisEventData& e) = 0;
};
struct SubmitHandler {
  virtual ~SubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& e) = 0;
};
struct CancelHandler {
  virtual ~CancelHandler() = default;
  virtual void OnCancel(BaseEventData& e) = 0;
};

}  // namespace eng
