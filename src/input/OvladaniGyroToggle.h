#pragma once
// OvladaniGyroToggle: the settings switch of gyroscope steering. Hidden on a desktop, a TV or
// in VR. On a phone with support the first run stores the default choice once; the toggle
// shows the stored choice ("ovladanigyro" = 1), or off without support. Proved() (bound to the
// toggle's change) switches the controller and stores the choice; without support it shows
// the "you need a gyroscope" message for 4 seconds, turns the toggle back off and stores
// nothing.
//
// Stored: "ovladanigyro" (int) and "ovladaniGyro_defaultniNastaven" (int, 1 once the first
// run's default is written).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Toggle;
}

namespace tabletop {

class OvladaniGyro;

class OvladaniGyroToggle : public eng::Component {
 public:
  static constexpr const char* kKlicDefaultniNastaven = "ovladaniGyro_defaultniNastaven";
  static constexpr float kDelkaHlasky = 4;  // seconds the "you need a gyroscope" message shows

  bool defaultniHodnota = true;
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<OvladaniGyro> ovladaniGyro;

  void Proved();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace tabletop
