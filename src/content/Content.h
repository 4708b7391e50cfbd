#pragma once
// The game's content: the scenes of the build in their order, the scripted demo session and
// the scenario commands that only the game knows (moving the simulated phone, for example).
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace tabletop::content {

// Registers every scene of the build, in build order.
void RegisterScenes(eng::World& world);

// The demo's scenario text (see app/Scenario.h for the format).
std::string DemoScenario();

// Game-specific scenario commands; true when the command was understood and applied.
bool HandleScenarioCommand(eng::World& world, const std::vector<std::string>& words);

}  // namespace tabletop::content
