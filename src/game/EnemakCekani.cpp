#include "game/EnemakCekani.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type

namespace tabletop {

void EnemakCekani::Start() {
  if (!agent || cekani <= 0) return;
  ceka_ = true;
  agent->isStopped = true;
  StartRoutine(Cekej(cekani));
}

eng::Routine EnemakCekani::Cekej(float sekundy) {
  co_await eng::WaitSeconds{sekundy};
  ceka_ = false;
  if (eng::NavAgent* a = agent.Get()) a->isStopped = false;
}

}  // namespace tabletop
