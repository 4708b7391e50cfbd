#pragma once
// The simulated device: one plain record that answers every question the program asks about
// the hardware it runs on (identity, processor, memory, sensors, TV mode, AR, light estimation,
// occlusion, the advert network's behaviour, system language, screen). Profiles are data
// (<data dir>/profiles/<name>.json, format in data/profiles/README.md); tests build their own in
// code. The member defaults are the "phone" profile, so a default-constructed record is a
// mid-range Android phone with AR, gyroscope and a working advert network.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FrameCost.h"

namespace eng {

// How the platform classifies the device (its own spelling is DeviceTypeName()).
enum class DeviceType { Unknown, Handheld, Console, Desktop };

// Values of the Android UI mode type (the numbers are the framework's own constants, so the
// TV test can compare them with Configuration.UI_MODE_TYPE_TELEVISION).
enum class UiModeType {
  Undefined = 0,
  Normal = 1,
  Desk = 2,
  Car = 3,
  Television = 4,
  Appliance = 5,
  Watch = 6,
  VrHeadset = 7,
};

// What the AR availability check finds and what an install attempt does.
enum class ArSupport {
  Supported,          // ready after the check
  NeedsInstall,       // the check asks for an install; the install succeeds
  NeedsInstallFails,  // the check asks for an install; the install fails (or is declined)
  Unsupported,        // the device cannot run AR
};

// A capability the AR platform reports about itself.
enum class CapabilitySupport { Unsupported, Supported, Unknown };

struct OcclusionCapabilities {
  CapabilitySupport humanStencil = CapabilitySupport::Supported;
  CapabilitySupport humanDepth = CapabilitySupport::Supported;
  CapabilitySupport environmentDepth = CapabilitySupport::Supported;
};

// Which fields of a per-frame light estimate the device delivers.
struct LightEstimationFields {
  bool averageBrightness = true;
  bool averageColorTemperature = true;
  bool colorCorrection = true;
  bool mainLightDirection = true;
  bool mainLightColor = true;
  bool mainLightIntensityLumens = true;
  bool averageMainLightBrightness = true;
  bool ambientSphericalHarmonics = true;
};

// How a shown advert ends when the viewer does nothing (the window's overlay can still be
// skipped or watched to the end by the player).
enum class AdvertOutcome { Completed, Skipped, Unknown, Failed };

// The simulated advertising network.
struct AdvertNetworkProfile {
  bool initialiseSucceeds = true;
  float initialiseDelaySeconds = 0.5f;  // real time until the initialisation completes or fails
  float fillRate = 1.0f;                // chance in [0, 1] that a load gets an advert
  float loadDelaySeconds = 1.0f;        // real time from a load request to ready / failure
  float showSeconds = 5.0f;             // length of a video advert, real time
  AdvertOutcome outcome = AdvertOutcome::Completed;
};

struct ScreenProfile {
  int widthPx = 2340;  // landscape: the game runs with the long side across
  int heightPx = 1080;
  float dpi = 420.0f;
};

struct DeviceProfile {
  std::string profileName = "phone";

  // Identity.
  std::string model = "Tabletop Phone 7";
  std::string name = "Phone";
  DeviceType type = DeviceType::Handheld;
  std::string platform = "Android";  // "Android", "IPhonePlayer", "tvOS", "LinuxPlayer", ...

  // Hardware. A processor frequency of 0 means "unknown".
  int processorFrequencyMHz = 2400;
  int processorCount = 8;
  int systemMemoryMB = 6000;
  std::string graphicsDeviceVersion = "OpenGL ES 3.2";

  // Sensors.
  bool gyroscope = true;
  bool attitudeSensor = true;

  // Android framework answers.
  UiModeType uiModeType = UiModeType::Normal;

  // AR platform.
  ArSupport arSupport = ArSupport::Supported;
  OcclusionCapabilities occlusion;
  LightEstimationFields lightEstimation;

  AdvertNetworkProfile adverts;

  // The device's language as the platform names it: "English", "Czech", "ChineseSimplified".
  std::string systemLanguage = "English";

  // The headset runtime's list of supported headset devices (empty on phones).
  std::vector<std::string> xrSupportedDevices;

  ScreenProfile screen;

  // What drawing a frame costs on this device, for headless runs (platform/render/FrameCost.h).
  FrameCostModel frameCost{3, 5, 0.15f, 0.1f, 0.8f, 0.4f, 1.2f};

  // The network is reachable (the platform's reachability query); off: no internet connection.
  bool networkReachable = true;

  // The platform's spelling of the device type: "Handheld", "Console", "Desktop", "Unknown".
  std::string DeviceTypeName() const;
  // The Android TV test answers true on this device (or the platform is tvOS).
  bool IsTelevision() const { return uiModeType == UiModeType::Television || platform == "tvOS"; }
  // The model names an NVIDIA Shield (case-sensitive, as the detector tests it).
  bool IsShield() const { return model.find("SHIELD") != std::string::npos; }
};

// Result of reading a profile: the profile, or an error message saying what is wrong.
struct DeviceProfileResult {
  std::optional<DeviceProfile> profile;
  std::string error;
  explicit operator bool() const { return profile.has_value(); }
};

// Parses a profile from JSON text. Keys that are absent keep the phone defaults; an unknown
// key, a value of the wrong type or an unknown enumeration name is an error (a typo in a data
// file should not pass silently).
DeviceProfileResult ParseDeviceProfile(std::string_view json);

// Reads <dataDir>/profiles/<name>.json. The name may hold only letters, digits, '-' and '_'.
// profileName is set to the name when the file does not give one.
DeviceProfileResult LoadDeviceProfile(std::string_view name, const std::string& dataDir);
// The same from the program's shipped data directory (eng::ShippedDataDir()).
DeviceProfileResult LoadDeviceProfile(std::string_view name);

// Writes a profile as JSON in the file format (every key), for tools and round-trip tests.
std::string DeviceProfileToJson(const DeviceProfile& profile);

// Enumeration names as they appear in the files.
std::string_view ToString(DeviceType v);
std::string_view ToString(UiModeType v);
std::string_view ToString(ArSupport v);
std::string_view ToString(CapabilitySupport v);
std::string_view ToString(AdvertOutcome v);

}  // namespace eng
