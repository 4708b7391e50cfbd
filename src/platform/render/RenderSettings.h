#pragma once
// The world's render settings: fog and ambient light. One per world (a world service), read
// by the renderer every frame; scene builders set what their scene needs.
#include <array>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {

class Light;

// The ambient probe: second-order spherical harmonics of the RGB radiance arriving from
// every direction (9 coefficients per channel), real basis in the order L00, L1-1, L10, L11,
// L2-2, L2-1, L20, L21, L22 on (x, y, z) directions - the layout and convention of the AR
// light estimate's harmonics, so an estimate's coefficients can be copied in as they are.
struct AmbientProbe {
  std::array<std::array<float, 9>, 3> c{};  // c[channel][coefficient]

  static AmbientProbe FromCoefficients(const float (&coefficients)[3][9]) {
    AmbientProbe p;
    for (int ch = 0; ch < 3; ++ch)
      for (int i = 0; i < 9; ++i) p.c[static_cast<size_t>(ch)][static_cast<size_t>(i)] = coefficients[ch][i];
    return p;
  }

  float& At(int channel, int coefficient) { return c[static_cast<size_t>(channel)][static_cast<size_t>(coefficient)]; }
  float At(int channel, int coefficient) const {
    return c[static_cast<size_t>(channel)][static_cast<size_t>(coefficient)];
  }
  // Adds a constant radiance from every direction.
  void AddAmbientLight(Color color);
  // The diffuse light a surface with this normal (world space, unit) receives, divided by
  // pi: a constant radiance c gives c back. Channels clamped at 0.
  Color Evaluate(Vec3 normal) const;
  void Clear() { c = {}; }
  bool operator==(const AmbientProbe& o) const = default;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Skybox: lit from the ambient probe; Trilight: sky, equator and ground colours; Flat: one
// colour; Custom: the ambient probe as set.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class RenderSettings : public WorldService {
 public:
  explicit RenderSettings(World& world) : world_(world) {}

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;

  AmbientMode ambientMode = AmbientMode::Flat;
  // Flat colour (and the trilight sky colour).
  Color ambientLight{0.21f, 0.23f, 0.26f, 1};
  Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1};
  Color ambientEquatorColor{0.11f, 0.13f, 0.13f, 1};
  Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1};
  float ambientIntensity = 1;
  AmbientProbe ambientProbe = DefaultProbe();
  // The light used as the sun (the renderer takes the brightest directional light when empty).
  Ref<Light> sun;

  // Split-screen stereo, as a phone in a viewer shows the scene: above 0 every camera is drawn
  // twice, left eye in the left half of its viewport rect and right eye in the right half,
  // each moved by half this distance (world units) to its side. The cameras themselves (and
  // every screen-point query on them) are unchanged; the UI is drawn once over both halves.
  float stereoEyeSeparation = 0;

  // The camera feed's colour is drawn at this fraction of its view's width and height and
  // scaled up to it, filtered: a camera picture is soft anyway (the room's depth, where
  // something is tested against it, is drawn at full size). 1 draws it at full size.
  float feedResolutionScale = 0.5f;

  // Ambient light reaching a surface with the given world normal under the current mode.
  Color AmbientFor(Vec3 normal) const;
  // 0 (no fog) .. 1 (fully fogged) at a view distance in metres under the current settings.
  float FogFactor(float distance) const;

  static AmbientProbe DefaultProbe();
  static RenderSettings& Of(World& world) { return world.Service<RenderSettings>(); }

 private:
  World& world_;
};

}  // namespace eng
