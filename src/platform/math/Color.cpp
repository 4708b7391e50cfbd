/*
 * Converts colours between RGB, HSV, colour temperature and text. The HSV pair treats hue as a
 * fraction of a full turn split into six sectors, and the text pair goes through 8-bit channel
 * steps, so a Color passed through ToHex and Parse comes back rounded and limited to [0, 1].
 */
#include "platform/math/Color.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

namespace eng {

Color Color::HSVToRGB(float h, float s, float v) {
  // Wrapping makes hue periodic, so -0.25 equals 0.75. After scaling, the integer part selects the
  // sector and f is the position inside it.
  h = mathf::Repeat(h, 1.0f) * 6.0f;
  // The modulo folds a hue that rounds up to exactly 6 back into sector 0.
  int i = static_cast<int>(std::floor(h)) % 6;
  float f = h - std::floor(h);
  // p is the lowest channel, q falls and t rises across a sector. Hue 0.5 with s = v = 1 gives i =
  // 3, f = 0, p = 0, q = 1, hence cyan.
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = std::fmax(c.r, std::fmax(c.g, c.b));
  float mn = std::fmin(c.r, std::fmin(c.g, c.b));
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue; returning here also avoids dividing by zero below.
  if (d <= 0) {
    h = 0;
    return;
  }
  // Exact comparison works because fmax returns one of its arguments. Magenta (1, 0, 1) gives -1,
  // then -1/6, and the final step wraps it to 5/6.
  if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
  else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
  else h = (c.r - c.g) / d + 4.0f;
  h /= 6.0f;
  if (h < 0) h += 1.0f;
}

Color Color::FromTemperature(float kelvin) {
  // Fit of the black-body locus in sRGB (valid 1000..40000 K).
  float t = mathf::Clamp(kelvin, 1000.0f, 40000.0f) / 100.0f;
  float r, g, b;
  if (t <= 66) {
    r = 255;
    g = 99.4708025861f * std::log(t) - 161.1195681661f;
    // The blue fit drops just below zero at t = 19, so the cutoff joins smoothly and keeps log
    // away from t - 10 = 0.
    b = t <= 19 ? 0 : 138.5177312231f * std::log(t - 10) - 305.0447927307f;
  } else {
    r = 329.698727446f * std::pow(t - 60, -0.1332047592f);
    g = 288.1221695283f * std::pow(t - 60, -0.0755148492f);
    b = 255;
  }
  Color c{mathf::Clamp01(r / 255.0f), mathf::Clamp01(g / 255.0f), mathf::Clamp01(b / 255.0f), 1.0f};
  float m = c.MaxColorComponent();
  return m > 0 ? Color{c.r / m, c.g / m, c.b / m, 1.0f} : White();
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') {
    std::string_view hex = text.substr(1);
    auto nib = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      return -1;
    };
    // All digits are checked before any arithmetic, so the -1 from nib never reaches a channel.
    for (char ch : hex)
      if (nib(ch) < 0) return std::nullopt;
    if (hex.size() == 3 || hex.size() == 4) {
      float ch[4] = {1, 1, 1, 1};
      // Multiplying by 17 doubles the digit: F becomes 255 and 8 becomes 136 (0x88). Alpha stays 1
      // unless a fourth digit is given.
      for (size_t i = 0; i < hex.size(); ++i) ch[i] = nib(hex[i]) * 17 / 255.0f;
      return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    if (hex.size() == 6 || hex.size() == 8) {
      float ch[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = (nib(hex[2 * i]) * 16 + nib(hex[2 * i + 1])) / 255.0f;
      return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    return std::nullopt;
  }
  std::string name;
  for (char ch : text) name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Names must be lower case to match the lowered input. Some values differ from the constants in
  // Color: "green" is half intensity, while Color::Green() is full.
  static const std::pair<const char*, Color> kNames[] = {
      {"red", {1, 0, 0}},
      {"green", {0, 0.5f, 0}},
      {"blue", {0, 0, 1}},
      {"white", {1, 1, 1}},
      {"black", {0, 0, 0}},
      {"yellow", {1, 1, 0}},
      {"cyan", {0, 1, 1}},
      {"aqua", {0, 1, 1}},
      {"magenta", {1, 0, 1}},
      {"fuchsia", {1, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f}},
      {"gray", {0.5f, 0.5f, 0.5f}},
      {"orange", {1, 0.65f, 0}},
      {"purple", {0.5f, 0, 0.5f}},
      {"brown", {0.65f, 0.16f, 0.16f}},
      {"lime", {0, 1, 0}},
      {"navy", {0, 0, 0.5f}},
      {"olive", {0.5f, 0.5f, 0}},
      {"silver", {0.75f, 0.75f, 0.75f}},
      {"teal", {0, 0.5f, 0.5f}},
      {"maroon", {0.5f, 0, 0}},
      {"lightblue", {0.68f, 0.85f, 0.9f}},
      {"darkblue", {0, 0, 0.63f}},
      {"clear", {0, 0, 0, 0}},
  };
  for (const auto& [n, c] : kNames)
    if (name == n) return c;
  return std::nullopt;
}

std::string Color::ToHex() const {
  // Clamping keeps each channel to two hex digits; 0.5 becomes 127.5 and rounds to 80.
  auto b = [](float v) { return static_cast<unsigned>(std::lround(mathf::Clamp01(v) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(r), b(g), b(this->b), b(a));
  return buf;
}

}  // namespace eng
