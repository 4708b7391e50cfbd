#pragma once
// OvladaniJoystickMys: the mouse as a joystick source of OvladaniJoystick. It records the
// screen size on its first frame; mouse steering has no behaviour in this game (the mouse is
// the finger), so its result keeps the value it has: zero unless the scene sets one. The
// settings are the mouse steering's data model, kept for scenes that carry them.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tabletop {

class OvladaniJoystickMys : public eng::Component {
 public:
  struct DebugNastaveni {
    bool vynut = false;
    bool zakaz = false;
  };
  struct LerpRychlost {
    float tam = 16;
    float zpet = 5;
  };

  DebugNastaveni debug;
  eng::Vec2 nasobic{1, 1};
  bool virtualniJoystick = true;
  float aktivacniPosun = 0.1f;  // movement that activates mouse control
  float casDeaktivace = 2;      // idle seconds that deactivate it
  LerpRychlost lerpRychlost;
  eng::Vec2 vysledekJoysticku;

  float SirkaObrazovky() const { return sirka_; }
  float VyskaObrazovky() const { return vyska_; }

  void Start() override;

 private:
  float sirka_ = 0, vyska_ = 0;
};

}  // namespace tabletop
