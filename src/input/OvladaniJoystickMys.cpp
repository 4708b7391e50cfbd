/*
 * Start reads the screen size once, so a later resolution change does not reach sirka_ and vyska_.
 */
#include "input/OvladaniJoystickMys.h"

#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace tabletop {

void OvladaniJoystickMys::Start() {
  const eng::Screen& screen = GetWorld().Service<eng::Screen>();
  sirka_ = static_cast<float>(screen.width);
  vyska_ = static_cast<float>(screen.height);
}

}  // namespace tabletop
