/*
 * Update and OnMove both deliver through Prevezmi, which writes either the target or the result.
 * With smoothing on, only Update moves the result, so a value from OnMove shows from the next
 * Update.
 */
#include "input/OvladaniJoystickKlavesy.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace tabletop {

void OvladaniJoystickKlavesy::OnEnable() {
  if (klavesy.BindingCount() > 0) klavesy.Enable();
}

void OvladaniJoystickKlavesy::OnDisable() { klavesy.Disable(); }

void OvladaniJoystickKlavesy::Prevezmi(eng::Vec2 hodnota) {
  if (lerp.aktivni) cil_ = hodnota;
  else vysledekJoysticku = hodnota;
}

void OvladaniJoystickKlavesy::Update() {
  if (klavesy.BindingCount() > 0) Prevezmi(klavesy.ReadValue(GetWorld().Service<eng::Input>()));
  if (lerp.aktivni) {
    // The target picks the speed, not the current value. At 2 per second, a 0.1 s frame closes a
    // fifth of the gap.
    const float rychlost = cil_.Magnitude() > 0 ? lerp.tam : lerp.zpet;
    const float k = std::clamp(GetWorld().GetTime().deltaTime * rychlost, 0.0f, 1.0f);
    vysledekJoysticku = vysledekJoysticku + (cil_ - vysledekJoysticku) * k;
  }
}

}  // namespace tabletop
