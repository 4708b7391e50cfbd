/*
 * Turns the ambient and fog settings into a colour for a surface normal and a fog amount for a
 * distance. AmbientFor picks its source by mode, going through the probe's harmonics for Skybox
 * and Custom, and then applies the intensity. DefaultProbe and Evaluate rely on the same scaling,
 * so a constant light comes back unchanged.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AmbientProbe::AddAmbientLight(Color color) {
  // The projection of a constant onto L00 is c * Y00 * 4 pi.
  const float k = 0.282095f * 4.0f * kPi;
  // Only L00 changes, as a constant has no direction. A red of 0.21 adds about 0.744, and Evaluate
  // returns 0.886227 * 0.744 / pi = 0.21.
  c[0][0] += color.r * k;
  c[1][0] += color.g * k;
  c[2][0] += color.b * k;
}

Color AmbientProbe::Evaluate(Vec3 n) const {
  // Irradiance of the radiance harmonics (the convolution constants of Ramamoorthi and
  // Hanrahan), then / pi.
  const float c1 = 0.429043f, c2 = 0.511664f, c3 = 0.743125f, c4 = 0.886227f, c5 = 0.247708f;
  float out[3];
  for (int ch = 0; ch < 3; ++ch) {
    const auto& L = c[static_cast<size_t>(ch)];
    float x = n.x, y = n.y, z = n.z;
    float v = c4 * L[0] + 2.0f * c2 * (L[3] * x + L[1] * y + L[2] * z) + c1 * L[8] * (x * x - y * y) +
              c3 * L[6] * z * z - c5 * L[6] + 2.0f * c1 * (L[4] * x * y + L[7] * x * z + L[5] * y * z);
    out[ch] = std::max(0.0f, v / kPi);
  }
  return {out[0], out[1], out[2], 1};
}

AmbientProbe RenderSettings::DefaultProbe() {
  AmbientProbe sh;
  sh.AddAmbientLight({0.21f, 0.23f, 0.26f, 1});
  return sh;
}

Color RenderSettings::AmbientFor(Vec3 normal) const {
  Color c;
  switch (ambientMode) {
    case AmbientMode::Flat: c = ambientLight; break;
    case AmbientMode::Trilight: {
      // The height of the normal is the blend weight: 0 gives the equator colour, 0.5 is halfway
      // to the sky, -1 is the ground colour.
      float up = normal.y;
      c = up >= 0 ? Color::Lerp(ambientEquatorColor, ambientSkyColor, up)
                  : Color::Lerp(ambientEquatorColor, ambientGroundColor, -up);
      break;
    }
    case AmbientMode::Skybox:
    case AmbientMode::Custom: c = ambientProbe.Evaluate(normal.Normalized()); break;
  }
  return Color(c.r * ambientIntensity, c.g * ambientIntensity, c.b * ambientIntensity, 1);
}

float RenderSettings::FogFactor(float distance) const {
  if (!fog) return 0;
  float visible = 1;
  switch (fogMode) {
    case FogMode::Linear:
      // From 0 to 300, distance 75 leaves 0.75 visible, so the result is 0.25. Without a positive
      // range the division is skipped and fog switches on at the end distance.
      visible = fogEndDistance > fogStartDistance
                    ? std::clamp((fogEndDistance - distance) / (fogEndDistance - fogStartDistance), 0.0f, 1.0f)
                    : (distance >= fogEndDistance ? 0.0f : 1.0f);
      break;
    case FogMode::Exponential: visible = std::exp(-fogDensity * distance); break;
    case FogMode::ExponentialSquared: {
      float d = fogDensity * distance;
      visible = std::exp(-d * d);
      break;
    }
  }
  return 1.0f - visible;
}

}  // namespace eng
