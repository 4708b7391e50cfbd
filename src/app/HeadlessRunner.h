#pragma once
// The headless runner: fixed frame time, seeded, no window. Prints the road of the run (what
// the scenario logged, the scenes loaded) and a summary line.
#include <functional>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "platform/core/World.h"

namespace tabletop {

// Renders the world's current frame offscreen into a PNG; false when no renderer is available.
using FrameCapture = std::function<bool(eng::World& world, const std::string& path)>;

// Exit code: 0 on success, 1 on a setup error, 2 when errors were logged during the run.
int RunHeadless(const Options& options, std::ostream& out, const FrameCapture& capture = {});

}  // namespace tabletop
