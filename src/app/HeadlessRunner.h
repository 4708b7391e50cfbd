#pragma once
// The headless runner: fixed frame time, seeded, no window. Prints the road of the run (what
// the scenario logged, the scenes loaded) and a summary line.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/core/World.h"

namespace tabletop {

// Renders the world's current frame offscreen into a PNG; false when no renderer is available.
using FrameCapture = std::function<bool(eng::World& world, const std::string& path)>;

// Renders the world's current frame offscreen: RGBA rows top to bottom; false without a renderer.
using FrameRender = std::function<bool(eng::World& world, std::vector<uint8_t>& rgba, int& width, int& height)>;

// Exit code: 0 on success, 1 on a setup error (a --video file that cannot be written included),
// 2 when errors were logged during the run. With --video every frame is rendered through render
// and encoded.
int RunHeadless(const Options& options, std::ostream& out, const FrameCapture& capture = {},
                const FrameRender& render = {});

}  // namespace tabletop
