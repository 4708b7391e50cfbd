#include "platform/ui/Button.h"

namespace eng {

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (!IsLeft(e)) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  if (!Press()) return;
  // The pressed look shows for the moment of the submit; the next evaluation restores it.
  DoStateTransition(SelectionState::Pressed, false);
}

}  // namespace eng
