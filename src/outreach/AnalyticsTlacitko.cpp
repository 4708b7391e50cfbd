/*
 * Resolves the item name at the moment of the press, so a renamed object or a changed stored
 * integer shows up in the next event.
 */
#include "outreach/AnalyticsTlacitko.h"

#include "outreach/AnalyticsManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

std::string AnalyticsTlacitko::JmenoPolozky() const {
  switch (nazevPolozky.typPolozky) {
    case TypPolozky::JmenoObjektu: return Owner().Name();
    case TypPolozky::PlayerPrefsInt: return std::to_string(eng::Prefs(GetWorld()).GetInt(nazevPolozky.PPIntKlic));
    case TypPolozky::Vlastni: return nazevPolozky.vlastni;
  }
  return "";
}

void AnalyticsTlacitko::Proved() {
  // Without a manager instance the press sends nothing.
  if (AnalyticsManager* a = AnalyticsManager::instance.Get()) a->Udalost(jmenoUdalosti, JmenoPolozky(), "Kliknuto");
}

}  // namespace tabletop
