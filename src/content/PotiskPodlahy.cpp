#include "content/PotiskPodlahy.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace tabletop::content {
namespace {

// The centre line: straights at z = +-kPolomer from x = -kRovinka to kRovinka, joined by half
// circles of kPolomer round (+-kRovinka, 0).
constexpr float kRovinka = 0.24f, kPolomer = 0.16f;
constexpr float kCara = 0.006f;      // white edge line
constexpr float kObrubnik = 0.016f;  // kerb width outside the edge
constexpr float kPi = std::numbers::pi_v<float>;

// Distance along the centre line (for the dashes and the kerbs' stripes).
float DelkaPodelTrate(float x, float z) {
  if (std::abs(x) <= kRovinka) return z > 0 ? x + kRovinka : 3 * kRovinka - x;
  const float uhel = std::atan2(z, std::abs(x) - kRovinka);
  return 2 * kRovinka + (uhel + kPi) * kPolomer;
}

// A small deterministic grain, as printed ink on a mat.
float Zrno(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffu) / 255.0f - 0.5f;
}

eng::Color Barva(float x, float z) {
  const float d = VzdalenostOdStredniCary(x, z);
  const bool zatacka = std::abs(x) > kRovinka;
  if (d <= kPolosirkaTrate) {
    if (d > kPolosirkaTrate - kCara) return {0.95f, 0.95f, 0.93f, 1};
    // Start line: a chequer across the upper straight at x = 0.
    if (z > 0 && std::abs(x) < 0.012f) {
      const int i = static_cast<int>(std::floor(x / 0.012f)), j = static_cast<int>(std::floor((z - kPolomer) / 0.012f));
      return (i + j) % 2 == 0 ? eng::Color{0.95f, 0.95f, 0.95f, 1} : eng::Color{0.1f, 0.1f, 0.12f, 1};
    }
    if (d < 0.003f && std::fmod(DelkaPodelTrate(x, z), 0.05f) < 0.028f) return {0.97f, 0.82f, 0.25f, 1};
    return {0.31f, 0.32f, 0.35f, 1};
  }
  if (zatacka && d <= kPolosirkaTrate + kObrubnik) {
    const bool cervena = std::fmod(DelkaPodelTrate(x, z), 0.03f) < 0.015f;
    return cervena ? eng::Color{0.86f, 0.18f, 0.16f, 1} : eng::Color{0.96f, 0.96f, 0.94f, 1};
  }
  // Grass: lighter inside the loop.
  const bool uvnitr =
      std::abs(x) <= kRovinka ? std::abs(z) < kPolomer : std::hypot(std::abs(x) - kRovinka, z) < kPolomer;
  return uvnitr ? eng::Color{0.52f, 0.74f, 0.44f, 1} : eng::Color{0.42f, 0.65f, 0.38f, 1};
}

std::shared_ptr<eng::Texture> Nakresli() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kPotiskSirka) * kPotiskHloubka * 4);
  for (int py = 0; py < kPotiskHloubka; ++py) {
    for (int px = 0; px < kPotiskSirka; ++px) {
      // Pixel centres in metres: x across the width, z from the far edge (row 0) to the near.
      const float x = (static_cast<float>(px) + 0.5f) / kPotiskSirka - 0.5f;
      const float z = 0.3f - (static_cast<float>(py) + 0.5f) / kPotiskHloubka * 0.6f;
      const eng::Color c = Barva(x, z);
      const float zrno = 1 + 0.05f * Zrno(px, py);
      uint8_t* p = &rgba[(static_cast<size_t>(py) * kPotiskSirka + px) * 4];
      p[0] = static_cast<uint8_t>(std::clamp(c.r * zrno, 0.0f, 1.0f) * 255);
      p[1] = static_cast<uint8_t>(std::clamp(c.g * zrno, 0.0f, 1.0f) * 255);
      p[2] = static_cast<uint8_t>(std::clamp(c.b * zrno, 0.0f, 1.0f) * 255);
      p[3] = 255;
    }
  }
  auto t = std::make_shared<eng::Texture>(kPotiskSirka, kPotiskHloubka);
  t->SetPixels(std::move(rgba));
  t->name = "Potisk podlahy";
  t->wrapMode = eng::WrapMode::Clamp;
  return t;
}

}  // namespace

float VzdalenostOdStredniCary(float x, float z) {
  if (std::abs(x) <= kRovinka) return std::abs(std::abs(z) - kPolomer);
  return std::abs(std::hypot(std::abs(x) - kRovinka, z) - kPolomer);
}

const std::shared_ptr<eng::Texture>& TexturaPotiskuPodlahy() {
  static const std::shared_ptr<eng::Texture> potisk = Nakresli();
  return potisk;
}

}  // namespace tabletop::content
