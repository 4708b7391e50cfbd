#pragma once
// OvladaniJoystickKlavesy: a keyboard or gamepad vector action as a joystick source of
// OvladaniJoystick. The action (its key composites, sticks or d-pad) is set in the scene; it
// is enabled with the component only when it has a binding. Each frame its value becomes the
// result, or with `lerp.aktivni` the target the result moves toward (`tam` per second toward
// a pressed target, `zpet` toward a released one).
#include "platform/core/Component.h"
#include "platform/input/InputAction.h"
#include "platform/math/Vec.h"

namespace tabletop {

class OvladaniJoystickKlavesy : public eng::Component {
 public:
  struct LerpNastaveni {
    bool aktivni = false;
    float tam = 2;   // per second
    float zpet = 2;  // per second
  };

  LerpNastaveni lerp;
  eng::InputAction klavesy{"Move"};
  eng::Vec2 vysledekJoysticku;

  // The move action's value delivered from outside the per-frame read (an input message or
  // callback): taken exactly like the frame's own read.
  void OnMove(eng::Vec2 hodnota) { Prevezmi(hodnota); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Prevezmi(eng::Vec2 hodnota);
  eng::Vec2 cil_;
};

}  // namespace tabletop
