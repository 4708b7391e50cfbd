#pragma once
// Linear RGBA colour with float channels in [0, 1] (not clamped by the operators).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Mathf.h"

namespace eng {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color& o) const = default;

  static Color Lerp(Color x, Color y, float t) {
    t = mathf::Clamp01(t);
    return x + (y - x) * t;
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float MaxColorComponent() const { return std::fmax(r, std::fmax(g, b)); }

  // Hue, saturation and value in [0, 1].
  static Color HSVToRGB(float h, float s, float v);
  static void RGBToHSV(Color c, float& h, float& s, float& v);
  // Colour of a black body at the given temperature in kelvin (1000..40000), normalised so the
  // brightest channel is 1; 6500 K is close to white.
  static Color FromTemperature(float kelvin);
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow, cyan,
  // magenta, grey/gray, orange, purple, brown, lime, navy, olive, silver, teal, maroon,
  // aqua, fuchsia, lightblue, darkblue, clear); nullopt when not understood.
  static std::optional<Color> Parse(std::string_view text);
  std::string ToHex() const;  // "#RRGGBBAA"
};

}  // namespace eng
