#pragma once
// The AR car sandbox scene: the AR session and rig, the session controller, the floor and car
// templates with their placers, Engine and Ovladani, the driving UI in both control sets, the
// panels (introduction, "Hlavni Panel", settings), the tap-to-place prompt and the one-time
// controls hint. The dialogs and the localisation manager come with the persistent system
// object of "Init".
#include "platform/core/World.h"

namespace tabletop::content {

// Layers of the sandbox's own objects.
inline constexpr int kVrstvaPodlaha = 8;  // "Podlaha": the virtual floor
inline constexpr int kVrstvaObjekty = 9;  // "Objekty": placed, touch-selectable objects
void DefinujVrstvy();

void BuildSandbox(eng::World& world);

}  // namespace tabletop::content
