/*
 * Hides the share button first and then applies the switched-off treatment on top of it.
 */
#include "outreach/EveryplaySdilej.h"

#include "input/PlatformyManager.h"
#include "outreach/EveryplayManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace tabletop {

void EveryplaySdilej::Nastav() {
  Owner().SetActive(false);
  if (PlatformyManager::MamTV() || PlatformyManager::MamDesktop()) Owner().SetActive(false);
  if (EveryplayManager::NahravaniZapnuto(GetWorld())) return;
  switch (kdyzVypnuto) {
    case KdyzVypnuto::Deaktivuj:
      // The object is already inactive here; the non-interactive state stays on the button until
      // something sets it again, as EveryplayToggle::Proved does.
      if (eng::Button* b = Owner().GetComponent<eng::Button>()) b->SetInteractable(false);
      break;
    case KdyzVypnuto::Schovej: Owner().SetActive(false); break;
    case KdyzVypnuto::Hlaska: break;
  }
}

}  // namespace tabletop
