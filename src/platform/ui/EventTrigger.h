/*
 * Turns UI event callbacks into calls on configurable lists. The event code finds this component
 * by its handler interfaces, calls the matching override, and that override passes its own event
 * type and the event data to Fire. Fire then walks the entries and invokes those whose type
 * matches, so one private method serves both pointer and selection events.
 */
#pragma once
// Calls event lists for UI events that reach its object. Entries are set in the scene (with
// Bind on their callback) or added at run time (AddEntry / AddListener). Receiving every kind
// of event, it also stops pointer events from going on to the objects above it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventInterfaces.h"

namespace eng {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  Drag,
  Drop,
  Scroll,
  UpdateSelected,
  Select,
  Deselect,
  Move,
  InitializePotentialDrag,
  BeginDrag,
  EndDrag,
  Submit,
  Cancel,
};

// Handlers are found by interface, not by entry: an active, enabled trigger with an empty list
// still counts as a handler. With no Drag entry, for example, a press on its object can still
// start a potential drag, and FindEventHandler stops here instead of searching the parents.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public UpdateSelectedHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public MoveHandler,
                     public SubmitHandler,
                     public CancelHandler {
 public:
  // Several entries may share a type; they run in list order.
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    EventList<BaseEventData&> callback;
  };
  // Appending can reallocate the storage, so a reference from AddEntry is good only until the list
  // next changes. An entry appended during an event is first considered at the next one.
  std::vector<Entry> triggers;

  // Appends an entry and returns it (add listeners to its callback).
  Entry& AddEntry(EventTriggerType type);

  // Event data is passed on as a BaseEventData reference to the same object, so marking it used in
  // a listener is seen by the sender. A listener that needs pointer or axis details must cast to
  // the derived type.
  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
  // Arrives every frame while the object is selected, so its listeners should be cheap.
  void OnUpdateSelected(BaseEventData& e) override { Fire(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Fire(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Fire(EventTriggerType::Deselect, e); }
  void OnMove(AxisEventData& e) override { Fire(EventTriggerType::Move, e); }
  void OnSubmit(BaseEventData& e) override { Fire(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Fire(EventTriggerType::Cancel, e); }

 private:
  // Invokes a copy of each matching callback list, so a listener may change the entries while it
  // runs.
  void Fire(EventTriggerType type, BaseEventData& e);
};

}  // namespace eng
