#pragma once
// What both runners do before the first frame: the device profile, the screen, the stored
// settings' directory, the scenes of the build and the first load.
#include <string>

#include "app/Options.h"
#include "platform/core/World.h"

namespace tabletop {

// False with a message when the profile can't be read or the scene is unknown.
bool SetUpWorld(eng::World& world, const Options& options, std::string& error);

}  // namespace tabletop
