#pragma once
// EnemakCekani: the chaser's moment of grace. From its Start the chaser's agent stands
// (isStopped) for `cekani` seconds of game time, so a player who has just placed it sees it
// arrive before it hunts; then the agent is let go. Only the agent's motion waits: the
// character picks its target as usual meanwhile, and a car driven into the waiting chaser
// is still wrecked.
//
// A scene wires: agent (the chaser's NavAgent).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class NavAgent;
}  // namespace eng

namespace tabletop {

class EnemakCekani : public eng::Component {
 public:
  float cekani = 1;  // seconds of game time
  eng::Ref<eng::NavAgent> agent;

  EnemakCekani() = default;
  EnemakCekani(const EnemakCekani&) = default;

  bool Ceka() const { return ceka_; }

  void Start() override;

 private:
  eng::Routine Cekej(float sekundy);

  bool ceka_ = false;
};

}  // namespace tabletop
