/*
 * Puts the toggle into its unsupported state at creation, and on a press hands the share button
 * back to its own setup.
 */
#include "outreach/EveryplayToggle.h"

#include "input/PlatformyManager.h"
#include "outreach/EveryplaySdilej.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace tabletop {

void EveryplayToggle::Awake() {
  debug.nepodporovanaPlatforma = false;
  Nepodporovano();
  if (PlatformyManager::MamTV() || PlatformyManager::MamDesktop()) Nepodporovano();
}

void EveryplayToggle::Nepodporovano() {
  switch (nepodporovane.chovani) {
    case Chovani::Schovej: Owner().SetActive(false); break;
    case Chovani::Deinteraktivuj:
      if (eng::Toggle* t = toggleEveryplay.Get()) t->SetInteractable(false);
      if (eng::Toggle* t = Owner().GetComponent<eng::Toggle>()) t->SetInteractable(false);
      if (eng::Button* b = buttonEveryplay.Get()) b->SetInteractable(false);
      break;
    case Chovani::NicNedelej: break;
  }
  // Runs for each chovani value, NicNedelej included, so the helpers disappear even when the
  // toggle stays usable.
  for (const auto& r : nepodporovane.schovejPomocne)
    if (eng::SceneObject* o = r.Get()) o->SetActive(false);
}

void EveryplayToggle::Proved() {
  EveryplaySdilej* sdilej = everyplaySdilej.Get();
  if (sdilej == nullptr) return;
  // Nastav has to come last: it hides the object again and, with recording switched off and
  // Deaktivuj chosen, takes back the interactivity set just before.
  sdilej->Owner().SetActive(true);
  if (eng::Button* b = sdilej->Owner().GetComponent<eng::Button>()) b->SetInteractable(true);
  sdilej->Nastav();
}

}  // namespace tabletop
