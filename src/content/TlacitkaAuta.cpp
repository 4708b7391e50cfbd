/*
 * Polls for a current car and mirrors its presence onto the listed widgets.
 */
#include "content/TlacitkaAuta.h"

#include "game/AutoManager.h"
#include "platform/ui/Selectable.h"

namespace tabletop {

void TlacitkaAuta::Update() {
  const bool auto_ = AutoManager::instance.Get() != nullptr;
  // Null refs are skipped; the setter runs only when the state differs.
  for (const eng::Ref<eng::Selectable>& t : tlacitka)
    if (eng::Selectable* s = t.Get(); s != nullptr && s->Interactable() != auto_) s->SetInteractable(auto_);
}

}  // namespace tabletop
