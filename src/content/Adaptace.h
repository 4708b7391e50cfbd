#pragma once
// How the menu and the sandbox adapt to the device and animate, built with the UI framework's
// components (conditional visibility, UI animation, layout adaptation) and the transform
// helpers. Each scene builder calls its function once, after its own UI exists.
//
// Menu ("GUI" canvas):
//   - the intro: "Intro" (GUIAnimator) brings in the title, the road, the buttons and the music
//     row in turn (real time, so it also runs while paused); a key, a gamepad button or a tap
//     before the first group starts jumps to the final layout. The car on the toy road sways
//     (GUIAnimaceTransform) and the bottom hint pulses (GUIAnimaceZobrazeni).
//   - hints by device: "Napoveda" (touch: point the phone) on phones under touch control,
//     "Napoveda Gamepad" (A chooses, B goes back) on a TV or with a gamepad in use
//     (GUIZobrazSchovej on the main panel, each time it shows).
//   - the TV safe margin (GUIOkraje on the main panel) and the orientation switch
//     (GUIZmenaOrientace: landscape weighs the height, so the column fits a wide screen).
// Sandbox ("UI" canvas):
//   - the orientation switch (landscape: canvas weighed 0.75 toward the height, field of view
//     of the turned camera; the object and save buttons move beside Settings, GUITransform);
//   - the TV safe margin on the driving layer (GUIOkraje on "Hlavni Panel");
//   - "Objekt Napoveda": after the first object is placed, a one-time hint (GUIZobrazJednou)
//     "Tap an object to move, turn or resize it"; "Ridic Napoveda": the first time in the
//     driver's view, a one-time hint that pauses the game while it is up;
//   - a marker floating over the car (in the car template: ParentTransform takes it out of
//     the car onto the floor, KopirujTransform_V2 trails it behind the car, and
//     SynchronizujGameobject on the car hides it when the car goes).
#include "platform/core/World.h"

namespace tabletop {
class AR_Instance;
class GUIZmenaOrientace;
}  // namespace tabletop

namespace tabletop::content {

void PridejAdaptaciMenu(eng::World& world, eng::SceneObject& gui, eng::SceneObject& hlavniPanel);
void PridejAdaptaciSandboxu(eng::World& world, eng::SceneObject& ui, eng::SceneObject& hlavniPanel,
                            AR_Instance& placerObjektu);
// The dialogs' canvas (on the persistent system object) follows the scene's layout: weighed by
// the height in landscape, so a dialog made for a tall screen fits a wide one.
void DialogyPodleOrientace(GUIZmenaOrientace& orientace);
// The marker over the car, added to the car template. It is on its own layer, which the car's
// own cameras (driver, chase) leave out: from there the car is in plain view, and the marker
// would hang in front of the chase camera as a large cube.
inline constexpr int kVrstvaZnacka = 11;  // "Znacka"
void PridejZnackuAuta(eng::World& world, eng::SceneObject& auto_);

}  // namespace tabletop::content
