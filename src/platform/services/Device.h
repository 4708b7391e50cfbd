#pragma once
// The device the world runs on: the profile that answers every device query (model, type,
// memory, sensors, AR support, ...). The runner installs the profile chosen on the command
// line; a world without one answers with the default phone profile.
#include "platform/core/World.h"
#include "platform/services/DeviceProfile.h"

namespace eng {

class Device : public WorldService {
 public:
  explicit Device(World&) {}
  DeviceProfile profile;

  static DeviceProfile& Of(World& world) { return world.Service<Device>().profile; }
};

}  // namespace eng
