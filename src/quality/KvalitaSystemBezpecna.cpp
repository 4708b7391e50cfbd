/*
 * Reports to the quality system, if there is one, on start.
 */
#include "quality/KvalitaSystemBezpecna.h"

#include "quality/KvalitaSystem.h"

namespace tabletop {

void KvalitaSystemBezpecna::Start() {
  if (KvalitaSystem* ks = KvalitaSystem::instance.Get()) ks->BezpecnaKvalitaProsla();
}

}  // namespace tabletop
