/*
 * Derives a light's direction and final colour from its current fields and transform on each call,
 * caching nothing.
 */
#include "platform/render/Light.h"

#include "platform/core/SceneObject.h"

namespace eng {

Vec3 Light::Direction() const { return GetTransform().Forward().Normalized(); }

Color Light::FinalColor() const {
  Color c = color;
  if (useColorTemperature) c = c * Color::FromTemperature(colorTemperature);
  return Color(c.r * intensity, c.g * intensity, c.b * intensity, 1);
}

}  // namespace eng
