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

// The settings panel's cards from the top: the settings card, the graphics card this far down
// (kVyskaKartyGrafiky tall), the AR card under it (SandboxObjekty).
inline constexpr float kKartaGrafikyShora = 1070;
inline constexpr float kMezeraKaret = 10;

void BuildSandbox(eng::World& world);

}  // namespace tabletop::content
