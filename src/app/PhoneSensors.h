#pragma once
// The simulated phone's attitude sensor. A device profile with an attitude sensor gets one
// built into the input facility before the first frame (so the first scene's components find
// it on creation), and every frame, just before the input snapshot, the sensor reads the
// simulated phone's pose: turning the phone (right drag, the gamepad's right stick, the roll
// keys, a scenario's `phone ...` commands) tilts it. A profile without one has no sensor, and
// the game takes its "no gyroscope" path.
//
// The reading is the pose as it stood at the end of the previous frame (a scripted pose set
// between frames shows at once); like a real sensor it knows nothing of the AR camera's
// tracking state.
#include "platform/core/World.h"

namespace tabletop {

class PhoneSensors : public eng::WorldService {
 public:
  explicit PhoneSensors(eng::World& world);
  // Before the input snapshot (-1000), which applies the reading in the same frame.
  int Order() const override { return -1001; }
  void OnBeginFrame() override;

  // Installs the sensor when the world's device profile has one; true when it did.
  static bool InstallFor(eng::World& world);

 private:
  eng::World& world_;
};

}  // namespace tabletop
