#pragma once
// The VR mode's content: the manager on the system object, the desktop's picture of a phone
// in a viewer, and the viewer selection scene "InitVR".
//
// On the desktop a phone-viewer kind (a viewer with or without a button, the maker's or the
// other one) is shown as a split-screen stereo picture (StereoPohled); the viewer's trigger
// button is Space (a click works as the finger it stands for). Every query of VR_System answers
// as on a phone: the picture is only how the desktop shows it.
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace tabletop {
class VR_System;
}

namespace tabletop::content {

inline constexpr const char* kInitVRScene = "InitVR";
// Half the distance between the eyes of the stereo picture, times two (metres).
inline constexpr float kVzdalenostOci = 0.064f;

// Draws the scene in stereo while VR_System answers a phone viewer, and turns Space into the
// viewer's trigger (a tap at the screen's centre) for the kinds with a button. On SYSTEM.
class StereoPohled : public eng::Component {
 public:
  void LateUpdate() override;
  void OnDisable() override;
};

// VR_System (no-gyroscope warning on, the selection scene on) and StereoPohled on `system`.
VR_System& PridejVR(eng::World& world, eng::SceneObject& system);

// The selection scene: a viewer choice stores "VRSystem" and the scene's job as done, then
// leads on to the menu (the choice counts from the next start of the game).
void BuildInitVR(eng::World& world);

}  // namespace tabletop::content
