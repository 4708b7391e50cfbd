#pragma once
// Records a window session as a scenario (see Scenario.h): every input event the window feeds
// the game, at the frame whose snapshot takes it, and the phone's pose whenever it moves.
// Numbers are written with nine significant digits, so floats read back exactly and
// `tabletop run --scenario FILE` replays the session to the same result.
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/ar/ArTypes.h"
#include "platform/core/World.h"
#include "platform/input/InputSource.h"

namespace tabletop {

class ScenarioRecorder {
 public:
  ScenarioRecorder(eng::World& world, const std::string& path);
  bool Ok() const { return static_cast<bool>(out_); }
  // An event pushed now takes effect in the next frame.
  void Event(const eng::InputEvent& e);
  // A command line of the game's own (content::HandleScenarioCommand) at a frame.
  void Command(int64_t frame, const std::string& command) { out_ << frame << ' ' << command << '\n'; }
  // The phone's pose for the next frame; written when it changed.
  void Phone(const eng::ArPose& pose);

 private:
  int64_t NextFrame() const { return world_.GetTime().frameCount + 1; }
  eng::World& world_;
  std::ofstream out_;
  eng::ArPose last_;
  bool havePose_ = false;
  int gamepad_ = -1;
};

}  // namespace tabletop
