/*
 * Prepares a room's polygons for ray casts and works out its animated lights at a given moment.
 * AddBox and AddTable only append vertices and looks; Finish then derives normals, frames,
 * outlines and bounds and groups neighbouring surfaces into boxes. Raycast and GetBounds read
 * those results, so Finish has to run after surfaces are added or edited. Lights need no such
 * step: they are evaluated from their keys on each call.
 */
#include "platform/ar/ArRoom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

// Intensity is not part of the result; a caller that wants the light's strength has to apply it
// separately.
Color ArLightState::EmittedColor() const {
  Color body = Color::FromTemperature(temperature);
  return {color.r * body.r, color.g * body.g, color.b * body.b, 1};
}

ArLightState ArRoomLight::Evaluate(double seconds) const {
  if (keys.empty()) return base;
  double t = seconds;
  // The clamp comes first because fmod keeps the sign of a negative time. With a period of 10,
  // second 23 reads the keys at 3. Nothing blends across the wrap: the last key's value holds
  // until the period ends.
  if (period > 0) t = std::fmod(std::max(0.0, t), static_cast<double>(period));

  // Each field takes the two keys around t among the keys that set it.
  auto pick = [&](auto member, auto fallback, auto lerp) {
    const ArLightKey* before = nullptr;
    const ArLightKey* after = nullptr;
    for (const ArLightKey& k : keys) {
      if (!(k.*member)) continue;
      // Relies on the keys' increasing order. Of two keys at the same time the later in the list
      // wins once t reaches them, which makes the value jump.
      if (k.time <= t) before = &k;
      else if (after == nullptr) after = &k;
    }
    if (before == nullptr && after == nullptr) return fallback;
    if (before == nullptr) return *(after->*member);
    if (after == nullptr) return *(before->*member);
    // The after key is strictly later than the before key, so the divisor is not zero. Keys at 2
    // and 6 with t at 3 give u = 0.25.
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
    // Turning a by part of the rotation towards b keeps its length; a straight blend would shorten
    // it, and could pass through zero for opposite directions.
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
      // Dropping a surface moves the later ones down, so indices taken before Finish may no longer
      // match.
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

  // Pieces hold indices into surfaces, so they are built only once the kept list is in place.
  pieces_.clear();
  // "table/leg-front-left/front" gives "table/leg-front-left". A name without a slash gives an
  // empty view, which is never grouped with its neighbours.
  auto pieceName = [](const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string_view() : std::string_view(name).substr(0, slash);
  };
  // A millimetre of margin: a hit on a surface's edge is never lost to rounding.
  const Vec3 margin(1e-3f, 1e-3f, 1e-3f);
  for (size_t i = 0; i < surfaces.size(); ++i) {
    std::string_view piece = pieceName(surfaces[i].name);
    const Bounds& b = surfaces[i].bounds;
    // Only the previous piece is compared, so a piece is one unbroken run; the same name after
    // another surface starts a new piece.
    if (!pieces_.empty() && !piece.empty() && piece == pieceName(surfaces[pieces_.back().first].name)) {
      Piece& p = pieces_.back();
      p.min = Vec3::Min(p.min, b.Min() - margin);
      p.max = Vec3::Max(p.max, b.Max() + margin);
      ++p.count;
    } else {
      pieces_.push_back({b.Min() - margin, b.Max() + margin, i, 1});
    }
  }
  // Raycast compares this with the current count. Moving vertices leaves the count as it is, so
  // such an edit needs Finish again.
  piecesCover_ = surfaces.size();
  return dropped;
}

// Each accepted hit lowers bestDistance, so a later surface has to be at least as near to replace
// it; at an equal distance the later one wins.
void ArRoom::HitsSurface(const Ray& ray, size_t index, float& bestDistance, std::optional<ArSurfaceHit>& best) const {
  const ArSurface& s = surfaces[index];
  if (Vec3::Dot(ray.direction, s.normal) >= 0.0f) return;  // back side or edge-on
  auto t = argeom::RayPlane(ray, s.frame.origin, s.normal);
  if (!t || *t > bestDistance) return;
  Vec3 p = ray.GetPoint(*t);
  if (!argeom::Contains(s.outline, s.frame.ToPlane(p))) return;
  bestDistance = *t;
  best = ArSurfaceHit{static_cast<int>(index), p, s.normal, *t};
}

std::optional<ArSurfaceHit> ArRoom::Raycast(const Ray& ray, float maxDistance) const {
  std::optional<ArSurfaceHit> best;
  float bestDistance = maxDistance;
  if (piecesCover_ != surfaces.size()) {
    for (size_t i = 0; i < surfaces.size(); ++i) HitsSurface(ray, i, bestDistance, best);
    return best;
  }
  // The same surfaces in the same order as one by one; only pieces the ray cannot meet nearer
  // than the best hit so far are left out. A zero direction component gives infinite or NaN
  // slab distances, and a NaN never narrows the span (so the piece is tested, never lost).
  const Vec3 inverse(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
  // near and far bound the stretch of the ray inside the box. Starting from 0 and bestDistance
  // also rejects boxes behind the origin or beyond the best hit. From x = 0 with a direction x of
  // 0.5, a box from 1 to 2 gives 2 to 4 on that axis.
  auto mayHit = [&](const Piece& p) {
    float near = 0, far = bestDistance;
    for (int axis = 0; axis < 3; ++axis) {
      float a = (p.min[axis] - ray.origin[axis]) * inverse[axis];
      float b = (p.max[axis] - ray.origin[axis]) * inverse[axis];
      if (a > b) std::swap(a, b);
      if (a > near) near = a;
      if (b < far) far = b;
      if (near > far) return false;
    }
    return true;
  };
  for (const Piece& piece : pieces_) {
    // A piece of one surface skips the box test, which could spare no more than that one surface's
    // own test.
    if (piece.count > 1 && !mayHit(piece)) continue;
    for (size_t i = piece.first; i < piece.first + piece.count; ++i) HitsSurface(ray, i, bestDistance, best);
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
    // Strictly greater, so the first of equally strong lights wins. The start at minus infinity
    // lets a light of zero intensity be chosen too.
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

namespace {

// The faces of a box that AddBox and AddTable ask for, each clockwise seen from outside.
enum BoxFace : unsigned { kTop = 1, kBottom = 2, kFront = 4, kBack = 8, kLeft = 16, kRight = 32, kSides = 60 };

struct FaceLook {
  Color color;
  std::string texture;
  Vec2 textureSize{1, 1};
  float topFeatures = 0.8f;
  float sideFeatures = 0.5f;
};

// Appends the faces whose bits are set in faces. The corner order matters: Finish takes the normal
// from it, and Raycast ignores a face seen from behind. Faces of one call share a name prefix and
// stay adjacent, so Finish can group them into one piece.
void AddFaces(ArRoom& room, const std::string& name, Vec3 mn, Vec3 mx, unsigned faces, const FaceLook& look) {
  auto add = [&](BoxFace face, const char* part, std::vector<Vec3> v, float features) {
    if ((faces & face) == 0) return;
    ArSurface s;
    s.name = name + "/" + part;
    s.vertices = std::move(v);
    s.color = look.color;
    s.texture = look.texture;
    s.textureSize = look.textureSize;
    s.features = features;
    s.castsShadows = true;
    room.surfaces.push_back(std::move(s));
  };
  float x0 = mn.x, y0 = mn.y, z0 = mn.z, x1 = mx.x, y1 = mx.y, z1 = mx.z;
  add(kTop, "top", {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, look.topFeatures);
  add(kFront, "front", {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, look.sideFeatures);
  add(kBack, "back", {{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}, look.sideFeatures);
  add(kLeft, "left", {{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}, look.sideFeatures);
  add(kRight, "right", {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, look.sideFeatures);
  add(kBottom, "bottom", {{x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {x0, y0, z0}}, look.sideFeatures);
}

}  // namespace

void AddBox(ArRoom& room, const std::string& name, Vec3 mn, Vec3 mx, Color color, float topFeatures, float sideFeatures,
            const std::string& texture) {
  AddFaces(room, name, mn, mx, kTop | kSides, {color, texture, {1, 1}, topFeatures, sideFeatures});
}

void AddTable(ArRoom& room, const std::string& name, Vec3 mn, Vec3 mx, Color color, float topFeatures,
              float sideFeatures, const ArTableLegs& legs, const std::string& texture, Vec2 textureSize) {
  // With the table's top at 0.75 and legs.top at 0.04, the slab spans 0.71 to 0.75 and the legs
  // end at 0.71.
  const float underside = mx.y - legs.top;
  AddFaces(room, name, {mn.x, underside, mn.z}, mx, kTop | kBottom | kSides,
           {color, texture, textureSize, topFeatures, sideFeatures});
  // A leg's top is inside the table's top and its foot on the floor: only its sides show.
  const FaceLook legLook{color, legs.texture.empty() ? texture : legs.texture, legs.textureSize, topFeatures,
                         sideFeatures};
  // Lower corners of the legs. For a table from x = 0 to 1.2, inset 0.03 and size 0.05, they are
  // 0.03 and 1.12; the second leg ends at 1.17, again 0.03 from the edge.
  const float xs[2] = {mn.x + legs.inset, mx.x - legs.inset - legs.size};
  const float zs[2] = {mn.z + legs.inset, mx.z - legs.inset - legs.size};
  // Indexed by x first, then z, to match the loops below.
  const char* names[2][2] = {{"leg-front-left", "leg-back-left"}, {"leg-front-right", "leg-back-right"}};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k)
      AddFaces(room, name + "/" + names[i][k], {xs[i], mn.y, zs[k]}, {xs[i] + legs.size, underside, zs[k] + legs.size},
               kSides, legLook);
}

}  // namespace eng
