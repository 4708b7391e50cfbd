#pragma once
// OvladaceCteni: the live read-out of the controls scene ("Ovladace"). Every frame, after the
// inputs have been read, it writes each joystick source's value and their sum into its
// labels, rolls the marker ball across its board by the sum, shows the car's state (waiting
// for a push past half way, or awake), and shows the recalibration button while gyroscope
// steering is on. When the sum has settled at a new value (the same to two decimals for a
// quarter of a second) it logs it, with the gyroscope's tilt, so scripted runs can read it:
//   "Ovladace: soucet 0.50 0.00 | gyro 0.50 0.00 0.00"
// Its pause switch stops game time (time scale 0); leaving the scene starts it again.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class RectTransform;
class SceneObject;
class Text;
}  // namespace eng

namespace tabletop {
class AutoManager;
class OvladaniGyro;
class OvladaniJoystick;
class OvladaniJoystickKlavesy;
class OvladaniJoystickMys;
class OvladaniJoystickTouch;
class OvladaniJoystickTouchTlacitka;
class OvladaniJoystickTouch_V2;
}  // namespace tabletop

namespace tabletop::content {

class OvladaceCteni : public eng::Component {
 public:
  // Sources (any may be unset: its row then reads "-").
  eng::Ref<OvladaniJoystick> joystick;
  eng::Ref<OvladaniJoystickTouch_V2> dotykovy;
  eng::Ref<OvladaniJoystickTouch> klasicky;
  eng::Ref<OvladaniJoystickTouchTlacitka> tlacitka;
  eng::Ref<OvladaniJoystickKlavesy> klavesy;
  eng::Ref<OvladaniJoystickMys> mys;
  eng::Ref<OvladaniGyro> gyro;
  eng::Ref<AutoManager> auto_;

  // Value labels, in the order of the sources above (joystick = the sum, last).
  eng::Ref<eng::Text> hodnotaDotykovy, hodnotaKlasicky, hodnotaTlacitka, hodnotaKlavesy, hodnotaMys, hodnotaGyro,
      hodnotaSoucet;
  eng::Ref<eng::SceneObject> autoCeka, autoJede;  // the two car-state labels
  eng::Ref<eng::SceneObject> kalibrace;           // the recalibration button
  eng::Ref<eng::RectTransform> kulicka;           // the marker ball, a child of its board
  float drahaKulicky = 110;                       // canvas units from the board's centre at full deflection
  float valeniKulicky = 8;                        // per second: how fast the ball rolls to its place

  // Bound to the pause toggle.
  void Pauza(bool zapnuto);

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Zaznamenej(eng::Vec2 soucet);
  eng::Vec2 ustaleny_;
  std::string posledni_;
  float stabilni_ = 0;
  bool pauza_ = false;
};

// "+0.50 -0.25": a value as the read-out shows it.
std::string FormatHodnoty(eng::Vec2 v);

}  // namespace tabletop::content
