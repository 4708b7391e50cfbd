#pragma once
// Per-frame light estimation of the simulated device, computed from the room's lights and the
// surfaces in view. Which fields a frame carries depends on what the camera manager requests
// and on what the device profile delivers; an absent field is std::nullopt.
#include <array>
#include <optional>

#include "platform/ar/ArRoom.h"
#include "platform/ar/ArTypes.h"
#include "platform/math/Color.h"
#include "platform/services/DeviceProfile.h"

namespace eng {

// Second-order spherical harmonics of RGB radiance: coefficients[channel][i], i in the order
// L00, L1-1, L10, L11, L2-2, L2-1, L20, L21, L22 of the real basis on (x, y, z) directions.
struct SphericalHarmonicsL2 {
  float coefficients[3][9] = {};
  void AddAmbient(Color color);                              // constant radiance from every direction
  void AddDirectionalLight(Vec3 towardsLight, Color color);  // radiance arriving from one direction
  Color Evaluate(Vec3 direction) const;                      // radiance from direction (alpha 1)
  bool operator==(const SphericalHarmonicsL2& o) const;
};

// What the camera manager asks the platform to estimate (flags).
enum class LightEstimationMode : uint32_t {
  None = 0,
  AmbientIntensity = 1,  // average brightness and colour temperature
  AmbientColor = 2,      // colour correction
  AmbientSphericalHarmonics = 4,
  MainLightDirection = 8,
  MainLightIntensity = 16,  // main light colour, lumens and average brightness
  Everything = 31,
};
inline constexpr bool HasFlag(LightEstimationMode m, LightEstimationMode f) {
  return (static_cast<uint32_t>(m) & static_cast<uint32_t>(f)) != 0;
}
inline constexpr LightEstimationMode operator|(LightEstimationMode a, LightEstimationMode b) {
  return static_cast<LightEstimationMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

struct ArLightEstimation {
  std::optional<float> averageBrightness;        // 0..1, of what the camera sees
  std::optional<float> averageColorTemperature;  // kelvin
  std::optional<Color> colorCorrection;          // RGB gains (brightest channel 1), alpha = brightness
  std::optional<Vec3> mainLightDirection;        // world space, the way the light travels
  std::optional<Color> mainLightColor;           // emitted colour of the strongest light
  std::optional<float> mainLightIntensityLumens;
  std::optional<float> averageMainLightBrightness;                // the strongest light's intensity (1 = ordinary room)
  std::optional<SphericalHarmonicsL2> ambientSphericalHarmonics;  // world space
};

// Lumens that a room light of intensity 1 gives.
inline constexpr float kLumensPerIntensity = 1000.0f;

struct LightEstimateInput {
  const ArRoom* room = nullptr;
  double seconds = 0;  // room time (drives the lights' animations)
  ArPose devicePose;   // session space
  float fieldOfView = 60;
  float aspect = 16.0f / 9.0f;
  Quat sessionToWorld;  // the rig's rotation
  LightEstimationMode requested = LightEstimationMode::Everything;
  LightEstimationFields delivered;  // from the device profile
};

// Where a coarse grid of rays through the picture meets the room: what the view's brightness
// is averaged over. It depends on the room's surfaces and the camera (pose, field of view,
// aspect) only, not on the lights, so a camera that has not moved can keep it.
struct ArViewSample {
  static constexpr int kColumns = 4, kRows = 3;
  std::array<int, kColumns * kRows> surfaces{};  // index into ArRoom::surfaces; -1: nothing hit
};
ArViewSample SampleView(const LightEstimateInput& input);

ArLightEstimation EstimateLight(const LightEstimateInput& input);
// The same with the view's brightness already measured (ViewBrightness of the same input).
ArLightEstimation EstimateLight(const LightEstimateInput& input, float viewBrightness);
// The estimate's average brightness (0..1) of what the camera sees, whatever is requested or
// delivered: what the camera's own exposure meters. The second form takes the view's sample
// (SampleView of the same room and camera) and lights it at the input's moment.
float ViewBrightness(const LightEstimateInput& input);
float ViewBrightness(const LightEstimateInput& input, const ArViewSample& view);

}  // namespace eng
