#pragma once
// A light. A directional light shines along its object's forward (+Z) direction; point and
// spot lights sit at the object's position. Colour temperature (kelvin) tints the colour when
// useColorTemperature is set (colour x the black-body colour of the temperature).
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float colorTemperature = 6570;
  bool useColorTemperature = false;
  // Point and spot lights: reach in metres; spot: full cone angle in degrees.
  float range = 10;
  float spotAngle = 30;
  LightShadows shadows = LightShadows::None;
  // 0..1: how dark the blob shadows under objects are.
  float shadowStrength = 1;
  // Layers this light lights.
  LayerMask cullingMask = layers::kEverything;

  // Direction the light travels (world space, unit), from the transform.
  Vec3 Direction() const;
  // Colour x temperature tint (when enabled) x intensity, alpha 1.
  Color FinalColor() const;
};

}  // namespace eng
