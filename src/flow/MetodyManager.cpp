#include "flow/MetodyManager.h"

#include "platform/core/SceneObject.h"

namespace tabletop {

void MetodyManager::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}
void MetodyManager::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}
void MetodyManager::OnEnable() {
  if (autoProvadeni == AutoProvadeni::PriZapnuti) Proved();
}
void MetodyManager::OnDisable() {
  if (autoProvadeni == AutoProvadeni::PriVypnuti) Proved();
}

void MetodyManager::Proved() {
  if (cekani.ceka) return;
  if (!cekani.aktivni) {
    Spust();
    return;
  }
  if (!Owner().ActiveInHierarchy()) {
    // A delay can't be waited for on an inactive object (a request made as it is
    // deactivated): run now rather than never.
    Spust();
    return;
  }
  cekani.ceka = true;
  StartRoutine(PoCekani());
}

eng::Routine MetodyManager::PoCekani() {
  co_await eng::WaitRealtime{cekani.cas};
  Spust();
  cekani.ceka = false;
}

void MetodyManager::Spust() {
  if (pocetProvedeni.aktivni) {
    if (pocetProvedeni.pocet >= pocetProvedeni.maximalni) return;
    ++pocetProvedeni.pocet;
  }
  metoda.Invoke();
}

}  // namespace tabletop
