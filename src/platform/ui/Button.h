#pragma once
// A button: a left click (press and release over it) or a submit while selected invokes
// onClick, when it is active and interactable. Press() does the same from code;
// onClick.Invoke() runs the actions unconditionally.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  EventList<> onClick;

  // Invokes onClick when active and interactable; returns whether it did.
  bool Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
};

}  // namespace eng
