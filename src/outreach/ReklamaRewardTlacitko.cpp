/*
 * Turns a press of the reward button into either an advert request or an immediate grant, both
 * carried out by ReklamaRewardManager.
 */
#include "outreach/ReklamaRewardTlacitko.h"

#include "input/PlatformyManager.h"
#include "outreach/ReklamaRewardManager.h"
#include "platform/core/Log.h"

namespace tabletop {

void ReklamaRewardTlacitko::Proved() {
  ReklamaRewardManager* manager = ReklamaRewardManager::instance.Get();
  if (manager == nullptr) return;
  // Must come before both paths, since a grant runs whatever actions are registered at that
  // moment.
  manager->SetMetodaRewardEvent(metodaReward);
  if (!manager->Deaktivace() && manager->MamNastavenouReklamu()) {
    if (!(PlatformyManager::MamDesktop() && desktopDostaneReward)) {
      manager->ZobrazRewardReklamu();
      return;
    }
  } else {
    eng::Log::Info("RReward: Bud je deaktivovana nebo neni nastavena");
  }
  manager->ProvedReward();
  if (eng::SceneObject* o = schovejDostaneReward.Get()) o->SetActive(false);
}

}  // namespace tabletop
