#pragma once
// OvladaniJoystickTouchTlacitka: four on-screen direction buttons as a joystick source of
// OvladaniJoystick. On its first frame it gives each button that is set an event trigger
// (pointer down: the direction's activation, pointer up: its deactivation); the operations can
// also be bound in the scene.
//
// An activation sets the target of its axis to the direction (-1 or 1); the other axis keeps
// the current result. A deactivation sets its axis to the opposite direction when that
// button is still held (a thumb rolled from left onto right keeps steering right when it
// lifts off left), else to 0. Without `lerp.aktivni` the result is the target; with it the
// result moves toward it (`tam` per second toward a pressed target, `zpet` toward released).
//
// A pause (time scale 0) releases up and down once: the target's Y goes to 0 and those
// buttons must be pressed again; a held left or right is kept.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class Button;
}

namespace tabletop {

class OvladaniJoystickTouchTlacitka : public eng::Component {
 public:
  struct LerpNastaveni {
    bool aktivni = false;
    float tam = 2;
    float zpet = 2;
  };
  struct TlacitkaNastaveni {
    eng::Ref<eng::Button> doleva, doprava, nahoru, dolu;
  };

  LerpNastaveni lerp;
  TlacitkaNastaveni tlacitka;
  eng::Vec2 vysledekJoysticku;

  void DolevaAktivace();
  void DolevaDeaktivace();
  void DopravaAktivace();
  void DopravaDeaktivace();
  void NahoruAktivace();
  void NahoruDeaktivace();
  void DoluAktivace();
  void DoluDeaktivace();

  eng::Vec2 Cil() const { return cil_; }

  void Start() override;
  void Update() override;

 private:
  enum Smer { Doleva = 0, Doprava = 1, Nahoru = 2, Dolu = 3 };
  void Napoj(eng::Button* tlacitko, void (OvladaniJoystickTouchTlacitka::*aktivace)(),
             void (OvladaniJoystickTouchTlacitka::*deaktivace)());
  bool deaktivaceVolana_ = false;
  eng::Vec2 cil_;
  bool drzim_[4] = {};
};

}  // namespace tabletop
