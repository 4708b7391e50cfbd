/*
 * Chooses between two materials for one renderer by comparing the stored quality level with a
 * threshold.
 */
#include "quality/KvalitaMaterial.h"

#include "platform/render/Renderer.h"
#include "quality/KvalitaSystem.h"

namespace tabletop {

// Taken in Awake, before Start can put the replacement on; otherwise the replacement could be
// remembered as the original.
void KvalitaMaterial::Awake() {
  if (eng::Renderer* r = meshRenderer.Get()) puvodniMaterial_ = r->SharedMaterial();
}

void KvalitaMaterial::Start() {
  if (autoProved) Proved();
}

void KvalitaMaterial::Proved() {
  const KvalitaSystem* ks = KvalitaSystem::instance.Get();
  eng::Renderer* r = meshRenderer.Get();
  if (ks == nullptr || r == nullptr) return;
  const int stupen = ks->StupenGrafiky();
  // With stupenGrafiky 2 and nizsi, level 1 swaps while 2 and 3 restore.
  const bool vymen = typPorovnani == TypPorovnani::nizsi ? stupen < stupenGrafiky : stupen > stupenGrafiky;
  if (vymen) r->SetSharedMaterial(novyMaterial);
  else if (puvodniMaterial_) r->SetSharedMaterial(puvodniMaterial_);
}

}  // namespace tabletop
