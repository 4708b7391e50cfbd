#pragma once
// "Ovladace": the controls scene, reached from the menu's settings ("Test controls"). Every
// input source of the game is on it and adds into the one control value: the on-screen
// touch joystick (lower right), the four direction buttons, the arrow keys and the gamepad's
// left stick, and gyroscope steering (its switch and the recalibration button); the classic
// touch joystick claims fingers in the lower left and shows its own value. A read-out lists
// each source and the sum, a ball on a small board rolls by the sum, and a toy car that waits
// for interaction wakes once the sum passes half way. A pause switch stops game time (the
// touch joysticks shrink away while paused).
#include "content/UiKit.h"
#include "platform/core/World.h"

namespace eng {
class Button;
}

namespace tabletop::content {

void BuildOvladace(eng::World& world);

// The "Test controls" button that opens the controls scene, at `layout` under `parent` (the
// menu's settings panel).
eng::Button& TlacitkoOvladace(eng::World& world, eng::SceneObject& parent, const Layout& layout);

}  // namespace tabletop::content
