#pragma once
// Command line of the tabletop executable.
//
//   tabletop play [options]        the window (needs a display)
//   tabletop run  [options]        headless, deterministic
// Options (both):
//   --profile NAME     device profile from data/profiles (default: phone)
//   --data-dir DIR     where stored settings live (default: $XDG_DATA_HOME/tabletop-drive)
//   --scene NAME       start in this scene instead of the first of the build
//   --seed N           random seed (default 1)
//   --room NAME        the room the phone stands in, from data/rooms (default: living-room)
//   --language LANG    the phone's system language instead of the profile's: a code (en sk cs
//                      zh es pt ja ru) or a language name ("Czech"); a language chosen in the
//                      game's settings and stored in the data directory still comes first
//   --landscape        landscape window / screen (default portrait 540 x 960)
//   --scenario FILE    timed input script (see Scenario.h); in the window it plays live
//   --demo             the scripted demo session
//   --dt SECONDS       fixed frame time (default 1/60; the window uses it while a script plays)
//   --web-base URL     the maker's web server (self-promotion files); default the shipped one
//   --web-ca FILE      an extra trusted certificate (PEM) for that server
//   --video FILE       writes the rendered frames as a video (.mp4: H.264, .webm: VP9)
// play only:
//   --record FILE      writes the session's input as a scenario that `run --scenario FILE`
//                      replays to the same result (the window then runs fixed frames)
//   --unpaced          a scenario's fixed frames run as fast as they can, not at 1 / --dt a
//                      second (to measure the frame rate the machine allows)
// run only:
//   --frames N         frames to run (default 600; a scenario or the demo runs to its end)
//   --screenshot PATH --at FRAME   render that frame offscreen to a PNG
//   --quiet            only errors on the log
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabletop {

// The most frames a run or a scenario line may name: over 19 days at 60 frames a second, and
// far from the overflow of the frame counters.
inline constexpr int64_t kMaxFrames = 100'000'000;

struct Options {
  std::string command;
  std::string profile = "phone";
  std::string dataDir;
  std::string scene;
  std::string room;
  std::string language;  // a system-language name ("Czech"), empty: the profile's
  uint32_t seed = 1;
  bool landscape = false;
  int64_t frames = 600;
  bool framesGiven = false;
  float dt = 1.0f / 60.0f;
  std::string scenario;
  std::string record;
  bool demo = false;
  bool unpaced = false;
  std::string screenshot;
  int64_t screenshotAt = -1;
  bool quiet = false;
  std::string webBase;
  std::string webCa;
  std::string video;
};

// nullopt with a message in error for a bad command line ("help" gives the usage in error).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace tabletop
