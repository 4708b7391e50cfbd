/*
 * Holds the current device profile and copies its platform and language into the application,
 * starting with the default phone profile.
 */
#include "platform/services/Device.h"

#include "platform/core/Log.h"

namespace eng {

Device::Device(World& world) : world_(world) { SetProfile(DeviceProfile{}); }

void Device::SetProfile(DeviceProfile profile) {
  profile_ = std::move(profile);
  world_.App().platform = profile_.platform;
  world_.App().systemLanguage = profile_.systemLanguage;
}

void Device::Vibrate() {
  ++vibrations_;
  Log::Info("Device: vibrate");
}

}  // namespace eng
