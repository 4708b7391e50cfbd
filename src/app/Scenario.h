#pragma once
// A scenario: a small text script of timed input that the headless runner, the demo and tests
// share. One command per line, at a frame number (the frame in whose input snapshot it takes
// effect; frame 1 is the first frame). '#' starts a comment.
//
//   <frame> touch down|move|up <finger> <x> <y>   pixels, origin bottom-left
//   <frame> touch cancel <finger>                  the system takes the touch away
//   <frame> tap <x> <y>                            down now, up two frames later (finger 0)
//   <frame> key down|up <KeyName>                  names as in platform/input/Keys.h
//   <frame> press <KeyName>                        down now, up on the next frame
//   <frame> mouse move <x> <y> | mouse down|up left|right|middle
//   <frame> pad <button> down|up                   the first gamepad (added on first use)
//   <frame> pad stick left|right <x> <y>           its stick deflection, each axis -1..1 (+y up)
//   <frame> pad trigger left|right <value>         its trigger, 0..1
//   <frame> type <text>                            typed text (what a focused text field gets)
//   <frame> screenshot <path>                      written after that frame renders
//   <frame> log <text>                             printed into the road of the run
//   <frame> quit
//
// Parsing never throws: a line it does not understand is reported with its number and skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace tabletop {

struct ScenarioCommand {
  int64_t frame = 1;
  std::vector<std::string> words;  // the command after the frame number
  std::string text;                // the line after the command word, spaces as written
  int line = 0;
};

struct ScenarioParse {
  std::vector<ScenarioCommand> commands;  // sorted by frame, stable
  std::vector<std::string> errors;        // "line N: ..." for each skipped line
};

ScenarioParse ParseScenario(std::string_view text);

// The scenario a command line asks for: the demo's, a file's, or none (empty). False with a
// message in error when the file can't be read.
bool ReadScenario(bool demo, const std::string& path, std::string& text, std::string& error);

// Plays a scenario into a world's input: call Before(frame) ahead of each World::Step.
class ScenarioPlayer {
 public:
  ScenarioPlayer(eng::World& world, std::vector<ScenarioCommand> commands);

  // Applies the commands of this frame (and any earlier ones not applied yet).
  void Before(int64_t frame);
  bool QuitRequested() const { return quit_; }
  bool Finished() const { return next_ >= commands_.size(); }
  int64_t LastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

  // Called for "screenshot <path>" (after the frame) and "log <text>" commands.
  std::function<void(const std::string& path)> onScreenshot;
  std::function<void(const std::string& text)> onLog;
  // Commands the player does not know itself (the game's: the phone, taps on the room and UI);
  // by default the content's handler. Return true when handled.
  std::function<bool(const ScenarioCommand&)> onCommand;

 private:
  void Apply(const ScenarioCommand& c);
  eng::World& world_;
  std::vector<ScenarioCommand> commands_;
  size_t next_ = 0;
  std::vector<std::pair<int64_t, std::function<void()>>> later_;
  int gamepad_ = -1;
  bool quit_ = false;
};

}  // namespace tabletop
