#pragma once
// OvladaniJoystick: the one control value of the game, `VysledekJoysticku()`, each axis in
// [-1, 1]. Every frame it adds up the sources wired to it - the smoothed result of one
// on-screen joystick and the raw result of another, the direction buttons, the keys, the
// mouse and, while its `Aktivni` is on, the gyroscope's 3D result routed by `gyroscope.vlivy`
// - and clamps each axis. Sources are not weighted: two full deflections the same way give 1,
// opposite ones cancel. A contribution that is not a finite number counts as 0.
//
// `deaktivuj` holds the axis locks that the first-generation touch joystick honours.
//
// On creation it takes the keys and mouse sources of its own object when they are not set.
// Its Update reads the sources' results of this frame when they run before it (create the
// sources first), else of the previous frame.
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tabletop {

class OvladaniGyro;
class OvladaniJoystickKlavesy;
class OvladaniJoystickMys;
class OvladaniJoystickTouch_V2;
class OvladaniJoystickTouchTlacitka;

class OvladaniJoystick : public eng::Component {
 public:
  struct DebugNastaveni {
    bool nezobrazujUpozorneni = false;
  };
  struct DeaktivujNastaveni {
    bool X = false;
    bool Y = false;
  };
  // Which axes of a source's 3D result are added to one control axis.
  struct Osy {
    bool vysledekX = false, vysledekY = false, vysledekZ = false;
  };
  struct Vlivy {
    Osy vstupX, vstupY;
  };
  struct GyroscopeNastaveni {
    Vlivy vlivy;
    eng::Ref<OvladaniGyro> ovladaniGyro;
  };
  struct TouchNastaveni {
    eng::Ref<OvladaniJoystickTouch_V2> raw;
    eng::Ref<OvladaniJoystickTouch_V2> lerp;
    eng::Ref<OvladaniJoystickTouchTlacitka> tlacitka;
  };
  struct OvladaniTyp {
    eng::Ref<OvladaniJoystickKlavesy> klavesy;
    eng::Ref<OvladaniJoystickMys> mys;
  };

  DebugNastaveni debug;
  DeaktivujNastaveni deaktivuj;
  Vlivy VROvladani, VRPozicovani;  // VR routing; not consulted in this game
  GyroscopeNastaveni gyroscope;
  TouchNastaveni touch;
  OvladaniTyp ovladaniJoystick;
  bool deaktivujX = false, deaktivujY = false;  // older lock settings, converted into deaktivuj

  static eng::Instance<OvladaniJoystick> instance;

  eng::Vec2 VysledekJoysticku() const { return vysledekJoysticku_; }
  void SetVysledekJoysticku(eng::Vec2 v) { vysledekJoysticku_ = v; }

  void Awake() override;
  void Update() override;

 private:
  eng::Vec2 vysledekJoysticku_;
};

}  // namespace tabletop
