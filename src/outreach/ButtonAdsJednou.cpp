/*
 * Fires a single animation trigger from the enable callback, guarded by a flag.
 */
#include "outreach/ButtonAdsJednou.h"

#include "gui/PanelManager.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"

namespace tabletop {

void ButtonAdsJednou::OnEnable() {
  if (tapPanelZobrazen_) return;
  const PanelManager* panely = GetWorld().FindObjectOfType<PanelManager>();
  // Leaving here keeps the flag clear, so a later enable tries again.
  if (panely == nullptr || panely->PrvniPanelZobrazen() != true) return;
  tapPanelZobrazen_ = true;
  if (eng::Animator* a = animator.Get()) a->SetTrigger("Zobraz");
}

}  // namespace tabletop
