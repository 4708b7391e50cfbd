/*
 * Turns the room's lights and the surfaces in view into the light estimate of one moment.
 * SampleView finds which surfaces the camera sees, ViewBrightness lights them for the input's
 * time, and EstimateLight combines that brightness with values taken straight from the lights. A
 * field is filled only when it is both requested and delivered. Lights and surfaces are handled in
 * session space; only the main light's direction and the spherical harmonics are rotated into
 * world space.
 */
#include "platform/ar/ArLightEstimation.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Needs a unit vector: the constant in out[6] stands for the squared length, so callers normalise
// first.
void Basis(Vec3 d, float out[9]) {
  float x = d.x, y = d.y, z = d.z;
  out[0] = 0.282095f;
  out[1] = 0.488603f * y;
  out[2] = 0.488603f * z;
  out[3] = 0.488603f * x;
  out[4] = 1.092548f * x * y;
  out[5] = 1.092548f * y * z;
  out[6] = 0.315392f * (3.0f * z * z - 1.0f);
  out[7] = 1.092548f * x * z;
  out[8] = 0.546274f * (x * x - y * y);
}

// Radiance reaching the camera from a surface point: albedo x (ambient + direct light), with
// each light's emitted colour given.
float SurfaceBrightness(const ArRoom& room, const std::vector<ArLightState>& lights, const std::vector<Color>& emitted,
                        const ArSurface& s) {
  Color light = room.ambientColor * room.ambientIntensity;
  for (size_t i = 0; i < lights.size(); ++i) {
    // The light's direction is the way it travels, hence the minus; surfaces facing away get zero,
    // not negative light.
    float lambert = std::max(0.0f, -Vec3::Dot(s.normal, lights[i].direction));
    light = light + emitted[i] * (lights[i].intensity * lambert);
  }
  return (s.color * light).Grayscale();
}

}  // namespace

// Only the constant term changes. Evaluate multiplies by 0.282095 once more, and 0.282095 squared
// times 4 pi is 1, so c comes back in every direction.
void SphericalHarmonicsL2::AddAmbient(Color c) {
  // The projection of a constant onto L00 is c * Y00 * 4 pi.
  float k = 0.282095f * 4.0f * kPi;
  coefficients[0][0] += c.r * k;
  coefficients[1][0] += c.g * k;
  coefficients[2][0] += c.b * k;
}

// Adds the light as a single direction cut off at second order, so it comes back blurred: Evaluate
// straight towards the light gives about 0.716 of c (9 / (4 pi)), not c.
void SphericalHarmonicsL2::AddDirectionalLight(Vec3 towardsLight, Color c) {
  float b[9];
  Basis(towardsLight.Normalized(), b);
  for (int i = 0; i < 9; ++i) {
    coefficients[0][i] += c.r * b[i];
    coefficients[1][i] += c.g * b[i];
    coefficients[2][i] += c.b * b[i];
  }
}

Color SphericalHarmonicsL2::Evaluate(Vec3 direction) const {
  float b[9];
  Basis(direction.Normalized(), b);
  float rgb[3] = {0, 0, 0};
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < 9; ++i) rgb[ch] += coefficients[ch][i] * b[i];
  return {rgb[0], rgb[1], rgb[2], 1};
}

bool SphericalHarmonicsL2::operator==(const SphericalHarmonicsL2& o) const {
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < 9; ++i)
      if (coefficients[ch][i] != o.coefficients[ch][i]) return false;
  return true;
}

ArViewSample SampleView(const LightEstimateInput& in) {
  ArViewSample view;
  view.surfaces.fill(-1);
  if (in.room == nullptr) return view;
  const int cols = ArViewSample::kColumns, rows = ArViewSample::kRows;
  float tanHalf = std::tan(in.fieldOfView * kDeg2Rad * 0.5f);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Rays go through cell centres: the four columns land at u = -0.75, -0.25, 0.25 and 0.75.
      float u = (static_cast<float>(c) + 0.5f) / cols * 2 - 1;
      float v = (static_cast<float>(r) + 0.5f) / rows * 2 - 1;
      Ray ray(in.devicePose.position, in.devicePose.rotation * Vec3(u * tanHalf * in.aspect, v * tanHalf, 1));
      if (auto hit = in.room->Raycast(ray, 50.0f)) view.surfaces[static_cast<size_t>(r * cols + c)] = hit->surface;
    }
  return view;
}

float ViewBrightness(const LightEstimateInput& in) { return ViewBrightness(in, SampleView(in)); }

// The sample's indices are used on room.surfaces unchecked, so the sample must come from this same
// room with its surfaces unchanged.
float ViewBrightness(const LightEstimateInput& in, const ArViewSample& view) {
  if (in.room == nullptr) return 0;
  const ArRoom& room = *in.room;
  std::vector<ArLightState> lights = room.LightsAt(in.seconds);
  std::vector<Color> emitted;
  emitted.reserve(lights.size());
  // Computed once per light rather than per surface; emitted[i] belongs to lights[i].
  for (const ArLightState& l : lights) emitted.push_back(l.EmittedColor());
  float brightness = 0;
  // Cells whose ray hit nothing count as plain ambient light instead of black.
  const float ambient = (room.ambientColor * room.ambientIntensity).Grayscale();
  for (int surface : view.surfaces)
    brightness +=
        surface >= 0 ? SurfaceBrightness(room, lights, emitted, room.surfaces[static_cast<size_t>(surface)]) : ambient;
  // Clamped only after averaging, so an overlit surface can make up for dark ones.
  return mathf::Clamp01(brightness / static_cast<float>(view.surfaces.size()));
}

ArLightEstimation EstimateLight(const LightEstimateInput& in) { return EstimateLight(in, ViewBrightness(in)); }

ArLightEstimation EstimateLight(const LightEstimateInput& in, float brightness) {
  ArLightEstimation e;
  if (in.room == nullptr) return e;
  const ArRoom& room = *in.room;
  std::vector<ArLightState> lights = room.LightsAt(in.seconds);
  // Used as an index into lights, so both calls must be given the same time.
  int main = room.MainLightIndex(in.seconds);
  const LightEstimationFields& f = in.delivered;

  float totalIntensity = 0, weightedTemperature = 0;
  Color weightedColor{0, 0, 0, 0};
  for (const ArLightState& l : lights) {
    totalIntensity += l.intensity;
    // Stronger lights pull the mean: intensity 1 at 3000 K with intensity 3 at 6000 K gives 5250
    // K.
    weightedTemperature += l.temperature * l.intensity;
    weightedColor = weightedColor + l.EmittedColor() * l.intensity;
  }

  if (HasFlag(in.requested, LightEstimationMode::AmbientIntensity)) {
    if (f.averageBrightness) e.averageBrightness = brightness;
    if (f.averageColorTemperature)
      e.averageColorTemperature = totalIntensity > 0 ? weightedTemperature / totalIntensity : 6500.0f;
  }
  if (HasFlag(in.requested, LightEstimationMode::AmbientColor) && f.colorCorrection) {
    float m = weightedColor.MaxColorComponent();
    // Dividing by the largest channel keeps only the tint: (2, 1.5, 1) becomes (1, 0.75, 0.5).
    // With no light the gains are white, which also avoids dividing by zero.
    Color gains = m > 0 ? Color(weightedColor.r / m, weightedColor.g / m, weightedColor.b / m) : Color::White();
    e.colorCorrection = gains.WithAlpha(brightness);
  }
  // Without a main light these fields stay absent, even when requested and delivered.
  if (main >= 0) {
    const ArLightState& l = lights[static_cast<size_t>(main)];
    if (HasFlag(in.requested, LightEstimationMode::MainLightDirection) && f.mainLightDirection)
      e.mainLightDirection = (in.sessionToWorld * l.direction).Normalized();
    if (HasFlag(in.requested, LightEstimationMode::MainLightIntensity)) {
      if (f.mainLightColor) e.mainLightColor = l.EmittedColor();
      if (f.mainLightIntensityLumens) e.mainLightIntensityLumens = l.intensity * kLumensPerIntensity;
      if (f.averageMainLightBrightness) e.averageMainLightBrightness = l.intensity;
    }
  }
  if (HasFlag(in.requested, LightEstimationMode::AmbientSphericalHarmonics) && f.ambientSphericalHarmonics) {
    // Ambient light is the same in every direction and needs no rotation. Each light's direction
    // is negated because AddDirectionalLight expects the way towards the light.
    SphericalHarmonicsL2 sh;
    sh.AddAmbient(room.ambientColor * room.ambientIntensity);
    for (const ArLightState& l : lights)
      sh.AddDirectionalLight(in.sessionToWorld * -l.direction, l.EmittedColor() * l.intensity);
    e.ambientSphericalHarmonics = sh;
  }
  return e;
}

}  // namespace eng
