/*
 * Writes the screen's sleep timeout. Each lifecycle hook compares autoProvadeni with its own
 * value, so at most one of them applies the setting; with PriZapnuti it is applied again on every
 * enabling.
 */
#include "flow/SleepManager.h"

#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace tabletop {

void SleepManager::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}
void SleepManager::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}
void SleepManager::OnEnable() {
  if (autoProvadeni == AutoProvadeni::PriZapnuti) Proved();
}

void SleepManager::Proved() { Proved(sleepNastaveni); }

void SleepManager::Proved(SleepStav ss) {
  GetWorld().Service<eng::Screen>().sleepTimeout =
      ss == SleepStav::NeverSleep ? eng::Screen::kNeverSleep : eng::Screen::kSystemSetting;
}

}  // namespace tabletop
