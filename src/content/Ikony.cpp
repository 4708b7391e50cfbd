/*
 * Draws the HUD icons as alpha masks computed from geometry. Small tests tell whether a point lies
 * in a circle, ring, rounded rectangle, bar or polygon; the icon functions join them with or,
 * and-not and early returns, and Uvnitr picks the one for an icon. Nakresli samples that answer
 * over the pixel grid. The first TexturaIkony call draws the whole set into a static array, and
 * later calls only index it.
 */
#include "content/Ikony.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "platform/render/Texture.h"

namespace tabletop::content {
namespace {

// Shapes in the icon's own square: x right, y up, both from -1 to 1.
struct Bod {
  float x, y;
};

bool Kruh(Bod p, Bod c, float r) { return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r; }

// Half the thickness lies on each side of r: r = 0.74 with tloustka = 0.2 covers distances 0.64 to
// 0.84.
bool Prstenec(Bod p, Bod c, float r, float tloustka) {
  const float d = std::hypot(p.x - c.x, p.y - c.y);
  return std::abs(d - r) <= tloustka * 0.5f;
}

// A rectangle from (x0, y0) to (x1, y1) with corners rounded by r.
bool Obdelnik(Bod p, float x0, float y0, float x1, float y1, float r = 0) {
  if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) return false;
  // The nearest point of the rectangle shrunk by r: p must lie within r of it, which cuts only the
  // corners. With r = 0 it is p itself, at distance 0. r may be at most half the shorter side, as
  // std::clamp needs ordered bounds.
  const float cx = std::clamp(p.x, x0 + r, x1 - r), cy = std::clamp(p.y, y0 + r, y1 - r);
  return Kruh(p, {cx, cy}, r);
}

// A bar of the given thickness from a to b, round at both ends.
bool Usecka(Bod p, Bod a, Bod b, float tloustka) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  // t is p's projection onto the bar, 0 at a and 1 at b; the clamp rounds the ends. a and b must
  // differ, or this divides 0 by 0.
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return Kruh(p, {a.x + t * dx, a.y + t * dy}, tloustka * 0.5f);
}

// Inside a closed polygon (even-odd rule).
bool Mnohouhelnik(Bod p, const std::vector<Bod>& v) {
  bool uvnitr = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    // Each edge crossed by a ray from p towards +x flips the result. The first test needs the
    // edge's ends on different sides of p.y, so the division never meets a horizontal edge.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      uvnitr = !uvnitr;
  }
  return uvnitr;
}

Bod Polar(float r, float stupne) {
  const float a = stupne * std::numbers::pi_v<float> / 180.0f;
  return {r * std::cos(a), r * std::sin(a)};
}

bool Volant(Bod p) {
  return Prstenec(p, {0, 0}, 0.74f, 0.2f) || Kruh(p, {0, 0}, 0.22f) ||
         Usecka(p, {-0.72f, 0.06f}, {0.72f, 0.06f}, 0.17f) || Usecka(p, {0, 0}, {0, -0.72f}, 0.17f);
}

bool AutoZezadu(Bod p) {
  const bool telo = Obdelnik(p, -0.82f, -0.42f, 0.82f, 0.12f, 0.14f);
  const bool kabina = Mnohouhelnik(p, {{-0.62f, 0.1f}, {0.62f, 0.1f}, {0.44f, 0.62f}, {-0.44f, 0.62f}}) &&
                      !Mnohouhelnik(p, {{-0.46f, 0.2f}, {0.46f, 0.2f}, {0.33f, 0.52f}, {-0.33f, 0.52f}});
  const bool svetla =
      Obdelnik(p, -0.7f, -0.22f, -0.38f, -0.04f, 0.04f) || Obdelnik(p, 0.38f, -0.22f, 0.7f, -0.04f, 0.04f);
  const bool kola = Obdelnik(p, -0.76f, -0.8f, -0.42f, -0.4f, 0.07f) || Obdelnik(p, 0.42f, -0.8f, 0.76f, -0.4f, 0.07f);
  return ((telo && !svetla) || kabina || kola);
}

bool Hledacek(Bod p) {
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      if (Usecka(p, {sx * 0.86f, sy * 0.86f}, {sx * 0.5f, sy * 0.86f}, 0.14f) ||
          Usecka(p, {sx * 0.86f, sy * 0.86f}, {sx * 0.86f, sy * 0.5f}, 0.14f))
        return true;
  // A cube seen from above a corner: the hexagon's outline and the three edges that meet at
  // its near corner.
  constexpr float r = 0.46f, t = 0.1f;
  // Edges join corners 60 degrees apart: k = 0 runs from 30 to 90, and k = 5 ends at 390, which is
  // 30 again.
  for (int k = 0; k < 6; ++k)
    if (Usecka(p, Polar(r, 30.0f + 60.0f * k), Polar(r, 90.0f + 60.0f * k), t)) return true;
  for (float a : {30.0f, 150.0f, 270.0f})
    if (Usecka(p, {0, 0}, Polar(r, a), t)) return true;
  return false;
}

bool Ozubene(Bod p) {
  if (Kruh(p, {0, 0}, 0.26f)) return false;
  if (Kruh(p, {0, 0}, 0.6f)) return true;
  for (int k = 0; k < 8; ++k) {
    const float a = (22.5f + 45.0f * k) * std::numbers::pi_v<float> / 180.0f;
    // p turned so that the tooth points along +y.
    const float x = p.x * std::cos(a) + p.y * std::sin(a), y = -p.x * std::sin(a) + p.y * std::cos(a);
    // Here x runs outward along the tooth and y across it: 0.34 wide, reaching 0.28 beyond the 0.6
    // disc.
    if (std::abs(y) <= 0.17f && x >= 0 && x <= 0.88f) return true;
  }
  return false;
}

bool Pauza(Bod p) {
  return Obdelnik(p, -0.52f, -0.7f, -0.16f, 0.7f, 0.08f) || Obdelnik(p, 0.16f, -0.7f, 0.52f, 0.7f, 0.08f);
}

bool KruhovaSipka(Bod p) {
  // An arc from 95 degrees counter-clockwise round to 40 degrees, and the arrow's head at its end.
  constexpr float r = 0.6f;
  float uhel = std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float>;
  if (uhel < 0) uhel += 360;
  if (Prstenec(p, {0, 0}, r, 0.2f) && !(uhel > 30 && uhel < 100)) return true;
  // The head sits at the arc's 30 degree end. smer is the tangent there, pointing
  // counter-clockwise into the gap, and ven the outward radius; the base lies 0.04 back along smer
  // so that it overlaps the arc.
  const Bod konec = Polar(r, 30), smer = Polar(1, 120), ven = Polar(1, 30);
  const Bod spicka{konec.x + smer.x * 0.36f, konec.y + smer.y * 0.36f};
  const Bod a{konec.x + ven.x * 0.3f - smer.x * 0.04f, konec.y + ven.y * 0.3f - smer.y * 0.04f};
  const Bod b{konec.x - ven.x * 0.3f - smer.x * 0.04f, konec.y - ven.y * 0.3f - smer.y * 0.04f};
  return Mnohouhelnik(p, {a, spicka, b});
}

// A car seen from its left side, facing right, its wheels' centres at y = dy - 0.38.
bool AutoZboku(Bod p, float dy) {
  const Bod q{p.x, p.y - dy};
  const Bod kola[2] = {{-0.52f, -0.38f}, {0.3f, -0.38f}};
  for (const Bod& k : kola) {
    // The order matters: the ring between 0.19 and 0.27 is refused before the body is tested,
    // which leaves a clear arch round each wheel.
    if (Kruh(q, k, 0.19f)) return true;
    if (Kruh(q, k, 0.27f)) return false;
  }
  const bool telo = Obdelnik(q, -0.92f, -0.38f, 0.62f, 0.06f, 0.13f);
  const bool kabina = Mnohouhelnik(q, {{-0.62f, 0.04f}, {0.24f, 0.04f}, {0.06f, 0.4f}, {-0.5f, 0.4f}}) &&
                      !Mnohouhelnik(q, {{-0.5f, 0.1f}, {0.12f, 0.1f}, {0.0f, 0.32f}, {-0.42f, 0.32f}});
  return telo || kabina;
}

bool NoveAuto(Bod p) {
  const bool plus = Obdelnik(p, 0.52f, 0.36f, 0.76f, 0.96f, 0.04f) || Obdelnik(p, 0.34f, 0.54f, 0.94f, 0.78f, 0.04f);
  // Adding 0.06 to x moves the car left. dy lowers its roof to 0.4 - 0.12 = 0.28, under the plus,
  // which starts at 0.36.
  return plus || AutoZboku({p.x + 0.06f, p.y}, -0.12f);
}

bool Vybuch(Bod p) {
  std::vector<Bod> v;
  constexpr std::array<float, 4> kVnejsi{0.95f, 0.72f, 0.88f, 0.66f};
  for (int k = 0; k < 16; ++k) {
    // Even corners are spikes, odd ones notches: k = 0, 2, 4, 6 give 0.95, 0.72, 0.88, 0.66, and k
    // = 8 starts over.
    const float r = k % 2 == 0 ? kVnejsi[(k / 2) % 4] : 0.4f;
    v.push_back(Polar(r, 8.0f + 22.5f * k));
  }
  return Mnohouhelnik(p, v) && !Kruh(p, {0.02f, -0.02f}, 0.16f);
}

bool Predmety(Bod p) {
  return Obdelnik(p, -0.9f, -0.86f, -0.14f, -0.1f, 0.06f) ||
         Mnohouhelnik(p, {{0.02f, -0.86f}, {0.9f, -0.86f}, {0.46f, 0.06f}}) || Kruh(p, {-0.1f, 0.55f}, 0.32f);
}

bool Disketa(Bod p) {
  if (!Obdelnik(p, -0.78f, -0.8f, 0.78f, 0.8f, 0.1f)) return false;
  if (Mnohouhelnik(p, {{0.5f, 0.81f}, {0.79f, 0.81f}, {0.79f, 0.52f}})) return false;
  if (Obdelnik(p, -0.5f, -0.66f, 0.5f, -0.06f, 0.05f)) return false;  // the label
  // The shutter: a slot with the metal window in it.
  if (Obdelnik(p, -0.4f, 0.32f, 0.34f, 0.81f)) return Obdelnik(p, 0.08f, 0.42f, 0.24f, 0.7f);
  return true;
}

bool Uvnitr(Ikona ikona, Bod p) {
  switch (ikona) {
    case Ikona::Ridic: return Volant(p);
    case Ikona::Zadni: return AutoZezadu(p);
    case Ikona::AR: return Hledacek(p);
    case Ikona::Nastaveni: return Ozubene(p);
    case Ikona::Pauza: return Pauza(p);
    case Ikona::Reset: return KruhovaSipka(p);
    case Ikona::NoveAuto: return NoveAuto(p);
    case Ikona::Znic: return Vybuch(p);
    case Ikona::Objekty: return Predmety(p);
    case Ikona::Ulozit: return Disketa(p);
  }
  return false;
}

// White, with the shape's coverage of each pixel (4 x 4 samples) as its alpha.
std::shared_ptr<eng::Texture> Nakresli(Ikona ikona) {
  constexpr int n = kVelikostIkony, kVzorky = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      int zasahy = 0;
      for (int sy = 0; sy < kVzorky; ++sy)
        for (int sx = 0; sx < kVzorky; ++sx) {
          // Samples sit at the centres of the pixel's 4 x 4 cells: x = 0, sx = 0 gives 0.125 / 128
          // * 2 - 1, about -0.998. v is turned over because row 0 is the icon's top while y points
          // up.
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kVzorky) / n * 2 - 1;
          const float v = 1 - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kVzorky) / n * 2;
          zasahy += Uvnitr(ikona, {u, v}) ? 1 : 0;
        }
      uint8_t* px = &rgba[(static_cast<size_t>(y) * n + x) * 4];
      px[0] = px[1] = px[2] = 255;
      // Multiplied before the integer division: 8 hits of 16 give 127, all 16 give 255.
      px[3] = static_cast<uint8_t>(zasahy * 255 / (kVzorky * kVzorky));
    }
  }
  auto t = std::make_shared<eng::Texture>(n, n, eng::Color::Clear());
  t->SetPixels(std::move(rgba));
  t->name = "Ikona";
  t->wrapMode = eng::WrapMode::Clamp;
  return t;
}

// Ulozit must stay the last enumerator, with values running from 0 without gaps: this sizes the
// array and bounds the drawing loop.
constexpr int kPocetIkon = static_cast<int>(Ikona::Ulozit) + 1;

}  // namespace

const std::shared_ptr<eng::Texture>& TexturaIkony(Ikona ikona) {
  // Immutable pictures, the same for every world: made once on first use.
  static const std::array<std::shared_ptr<eng::Texture>, kPocetIkon> ikony = [] {
    std::array<std::shared_ptr<eng::Texture>, kPocetIkon> out;
    for (int i = 0; i < kPocetIkon; ++i) out[static_cast<size_t>(i)] = Nakresli(static_cast<Ikona>(i));
    return out;
  }();
  return ikony[static_cast<size_t>(ikona)];
}

}  // namespace tabletop::content
