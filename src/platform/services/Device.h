#pragma once
// The device the program runs on, as a world service: the current DeviceProfile and the
// device calls that have no hardware here. Setting a profile also sets the application's
// platform and system language. The Android framework bridge is answered from the profile (the
// UI mode type), the headset runtime's list of supported devices likewise, and vibration is
// recorded and logged.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/DeviceProfile.h"

namespace eng {

class Device : public WorldService {
 public:
  // Configuration.UI_MODE_TYPE_TELEVISION of the Android framework.
  static constexpr int kUiModeTypeTelevision = static_cast<int>(UiModeType::Television);

  explicit Device(World& world);

  void SetProfile(DeviceProfile profile);
  const DeviceProfile& Profile() const { return profile_; }

  // UiModeManager.getCurrentModeType() as the bridge would answer it.
  int CurrentModeType() const { return static_cast<int>(profile_.uiModeType); }
  // The headset runtime's supported devices (empty on phones).
  const std::vector<std::string>& XrSupportedDevices() const { return profile_.xrSupportedDevices; }

  // A short vibration; there is no motor here, so it is counted and logged.
  void Vibrate();
  int VibrationCount() const { return vibrations_; }

 private:
  World& world_;
  DeviceProfile profile_;
  int vibrations_ = 0;
};

}  // namespace eng
