#include "platform/ar/ArRoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

Color ArLightState::EmittedColor() const {
  Color body = Color::FromTemperature(temperature);
  return {color.r * body.r, color.g * body.g, color.b * body.b, 1};
}

ArLightState ArRoomLight::Evaluate(double seconds) const {
  if (keys.empty()) return base;
  double t = seconds;
  if (period > 0) t = std::fmod(std::max(0.0, t), static_cast<double>(period));

  // Each field takes the two keys around t among the keys that set it.
  auto pick = [&](auto member, auto fallback, auto lerp) {
    const ArLightKey* before = nullptr;
    const ArLightKey* after = nullptr;
    for (const ArLightKey& k : keys) {
      if (!(k.*member)) continue;
      if (k.time <= t) before = &k;
      else if (after == nullptr) after = &k;
    }
    if (before == nullptr && after == nullptr) return fallback;
    if (before == nullptr) return *(after->*member);
    if (after == nullptr) return *(before->*member);
    float u = static_cast<float>((t - before->time) / (after->time - before->time));
    return lerp(*(before->*member), *(after->*member), u);
  };
  ArLightState s;
  s.intensity =
      pick(&ArLightKey::intensity, base.intensity, [](float a, float b, float u) { return mathf::Lerp(a, b, u); });
  s.temperature =
      pick(&ArLightKey::temperature, base.temperature, [](float a, float b, float u) { return mathf::Lerp(a, b, u); });
  s.color = pick(&ArLightKey::color, base.color, [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
  s.direction = pick(&ArLightKey::direction, base.direction, [](Vec3 a, Vec3 b, float u) {
    Quat q = Quat::Slerp(Quat::Identity(), Quat::FromToRotation(a, b), u);
    return (q * a).Normalized();
  });
  return s;
}

std::vector<std::string> ArRoom::Finish() {
  std::vector<std::string> dropped;
  std::vector<ArSurface> kept;
  kept.reserve(surfaces.size());
  for (ArSurface& s : surfaces) {
    Vec3 n = argeom::PolygonNormal(s.vertices);
    if (s.vertices.size() < 3 || n == Vec3::Zero()) {
      dropped.push_back(s.name);
      continue;
    }
    s.normal = n;
    Vec3 centre;
    for (Vec3 v : s.vertices) centre += v;
    centre /= static_cast<float>(s.vertices.size());
    s.frame = argeom::PlaneFrame::FromNormal(centre, n);
    s.outline.clear();
    s.bounds = Bounds(s.vertices[0], Vec3::Zero());
    for (Vec3 v : s.vertices) {
      s.outline.push_back(s.frame.ToPlane(v));
      s.bounds.Encapsulate(v);
    }
    s.area = argeom::Area(s.outline);
    kept.push_back(std::move(s));
  }
  surfaces = std::move(kept);
  return dropped;
}

std::optional<ArSurfaceHit> ArRoom::Raycast(const Ray& ray, float maxDistance) const {
  std::optional<ArSurfaceHit> best;
  float bestDistance = maxDistance;
  for (size_t i = 0; i < surfaces.size(); ++i) {
    const ArSurface& s = surfaces[i];
    if (Vec3::Dot(ray.direction, s.normal) >= 0.0f) continue;  // back side or edge-on
    auto t = argeom::RayPlane(ray, s.frame.origin, s.normal);
    if (!t || *t > bestDistance) continue;
    Vec3 p = ray.GetPoint(*t);
    if (!argeom::Contains(s.outline, s.frame.ToPlane(p))) continue;
    bestDistance = *t;
    best = ArSurfaceHit{static_cast<int>(i), p, s.normal, *t};
  }
  return best;
}

std::vector<ArLightState> ArRoom::LightsAt(double seconds) const {
  std::vector<ArLightState> out;
  out.reserve(lights.size());
  for (const ArRoomLight& l : lights) out.push_back(l.Evaluate(seconds));
  return out;
}

int ArRoom::MainLightIndex(double seconds) const {
  int best = -1;
  float bestIntensity = -std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < lights.size(); ++i) {
    float v = lights[i].Evaluate(seconds).intensity;
    if (v > bestIntensity) {
      bestIntensity = v;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int ArRoom::FindSurface(std::string_view surfaceName) const {
  for (size_t i = 0; i < surfaces.size(); ++i)
    if (surfaces[i].name == surfaceName) return static_cast<int>(i);
  return -1;
}

Bounds ArRoom::GetBounds() const {
  if (surfaces.empty()) return {};
  Bounds b = surfaces[0].bounds;
  for (const ArSurface& s : surfaces) b.Encapsulate(s.bounds);
  return b;
}

void AddBox(ArRoom& room, const std::string& name, Vec3 mn, Vec3 mx, Color color, float topFeatures, float sideFeatures,
            const std::string& texture) {
  auto add = [&](const char* part, std::vector<Vec3> v, float features) {
    ArSurface s;
    s.name = name + "/" + part;
    s.vertices = std::move(v);
    s.color = color;
    s.texture = texture;
    s.features = features;
    s.castsShadows = true;
    room.surfaces.push_back(std::move(s));
  };
  float x0 = mn.x, y0 = mn.y, z0 = mn.z, x1 = mx.x, y1 = mx.y, z1 = mx.z;
  // Each face clockwise seen from outside the box.
  add("top", {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, topFeatures);
  add("front", {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, sideFeatures);
  add("back", {{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}, sideFeatures);
  add("left", {{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}, sideFeatures);
  add("right", {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, sideFeatures);
}

}  // namespace eng
