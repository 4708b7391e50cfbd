#include "platform/ar/ArRoomBake.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace eng {

namespace {

// The part of a polygon inside an axis-aligned rectangle (Sutherland-Hodgman: the rectangle
// is convex, so any simple polygon comes out right for a convex one, and in one piece).
std::vector<Vec2> ClipToRect(const std::vector<Vec2>& polygon, Vec2 lo, Vec2 hi) {
  std::vector<Vec2> out = polygon;
  auto clip = [&out](auto inside, auto cross) {
    std::vector<Vec2> in = std::move(out);
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      Vec2 a = in[i], b = in[(i + 1) % in.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
  };
  auto along = [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; };
  clip([&](Vec2 p) { return p.x >= lo.x; }, [&](Vec2 a, Vec2 b) { return along(a, b, (lo.x - a.x) / (b.x - a.x)); });
  clip([&](Vec2 p) { return p.x <= hi.x; }, [&](Vec2 a, Vec2 b) { return along(a, b, (hi.x - a.x) / (b.x - a.x)); });
  clip([&](Vec2 p) { return p.y >= lo.y; }, [&](Vec2 a, Vec2 b) { return along(a, b, (lo.y - a.y) / (b.y - a.y)); });
  clip([&](Vec2 p) { return p.y <= hi.y; }, [&](Vec2 a, Vec2 b) { return along(a, b, (hi.y - a.y) / (b.y - a.y)); });
  return out;
}

// Whether a ray (either side of a surface counts) meets one of the surfaces within reach;
// the distance to the nearest hit, or a negative number.
float NearestHit(const ArRoom& room, Vec3 origin, Vec3 direction, float reach, bool shadowCastersOnly, int skip) {
  float best = -1;
  for (size_t i = 0; i < room.surfaces.size(); ++i) {
    const ArSurface& s = room.surfaces[i];
    if (static_cast<int>(i) == skip || (shadowCastersOnly && !s.castsShadows)) continue;
    float denom = Vec3::Dot(direction, s.normal);
    if (std::fabs(denom) < 1e-6f) continue;
    float t = Vec3::Dot(s.frame.origin - origin, s.normal) / denom;
    if (t <= 1e-3f || t > reach || (best >= 0 && t >= best)) continue;
    if (!argeom::Contains(s.outline, s.frame.ToPlane(origin + direction * t))) continue;
    best = t;
  }
  return best;
}

// Unit directions spread evenly over a hemisphere about +Y, denser towards the pole (cosine
// weighted): a spiral, so the set is the same on every run.
std::vector<Vec3> Hemisphere(int count) {
  std::vector<Vec3> out;
  for (int k = 0; k < count; ++k) {
    float r = std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(count));
    float phi = static_cast<float>(k) * 2.3999632f;  // the golden angle
    out.push_back({r * std::cos(phi), std::sqrt(std::max(0.0f, 1 - r * r)), r * std::sin(phi)});
  }
  return out;
}

// A frame's axes turned so that local +Y is `axis`.
Vec3 AboutAxis(Vec3 local, Vec3 axis) {
  Vec3 ref = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  Vec3 x = Vec3::Cross(ref, axis).Normalized();
  Vec3 z = Vec3::Cross(x, axis);
  return x * local.x + axis * local.y + z * local.z;
}

}  // namespace

ArFeedMesh BakeFeedMesh(const ArRoom& room, double seconds, const ArBakeSettings& settings) {
  ArFeedMesh mesh;
  const std::vector<ArLightState> lights = room.LightsAt(seconds);
  const size_t lightCount = std::min<size_t>(lights.size(), ArBakeSettings::kMaxLights);
  const std::vector<Vec3> hemisphere = Hemisphere(settings.ambientRays);
  std::vector<Vec3> cone = Hemisphere(settings.shadowRays);
  const float spread = std::tan(settings.shadowSoftness);
  for (Vec3& d : cone) d = Vec3(d.x * spread, 1, d.z * spread).Normalized();
  const float cell = std::max(0.01f, settings.cellSize);

  for (size_t si = 0; si < room.surfaces.size(); ++si) {
    const ArSurface& s = room.surfaces[si];
    if (s.outline.size() < 3 || s.area <= 0) continue;
    ArFeedPart part;
    part.surface = static_cast<int>(si);
    part.first = static_cast<uint32_t>(mesh.indices.size());
    const Rect box = argeom::BoundingRect(s.outline);
    const Vec2 lo{box.x, box.y};
    const int nx = std::max(1, static_cast<int>(std::ceil(box.width / cell)));
    const int ny = std::max(1, static_cast<int>(std::ceil(box.height / cell)));
    const Vec2 step{box.width / static_cast<float>(nx), box.height / static_cast<float>(ny)};
    const Vec2 repeat{std::max(1e-3f, s.textureSize.x), std::max(1e-3f, s.textureSize.y)};
    // Vertices shared by neighbouring cells, keyed by their position in tenths of millimetres.
    std::map<std::pair<long, long>, uint32_t> shared;
    auto vertexAt = [&](Vec2 p) {
      std::pair<long, long> key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f)};
      auto it = shared.find(key);
      if (it != shared.end()) return it->second;
      ArFeedVertex v;
      v.position = s.frame.ToWorld(p);
      v.normal = s.normal;
      v.uv = {(p.x - lo.x) / repeat.x, (p.y - lo.y) / repeat.y};
      // Rays start just off the surface and a little in from its edge, so that a surface
      // touching this one at the edge (the floor at the foot of a table) still shades it.
      Vec3 inwards = s.frame.origin - v.position;
      inwards = inwards.Magnitude() > 1e-4f ? inwards.Normalized() * 0.005f : Vec3::Zero();
      const Vec3 from = v.position + s.normal * 0.002f + inwards;
      float shade = 0;
      for (const Vec3& d : hemisphere) {
        float t = NearestHit(room, from, AboutAxis(d, s.normal), settings.ambientReach, false, part.surface);
        if (t >= 0) shade += 1 - t / settings.ambientReach;
      }
      v.ambient = 1 - settings.ambientStrength * shade / static_cast<float>(std::max<size_t>(1, hemisphere.size()));
      for (size_t li = 0; li < lightCount; ++li) {
        Vec3 towards = -lights[li].direction.Normalized();
        if (Vec3::Dot(towards, s.normal) <= 0) continue;  // unlit side: nothing to shade
        int blocked = 0;
        for (const Vec3& d : cone) blocked += NearestHit(room, from, AboutAxis(d, towards), 20.0f, true, part.surface) >= 0;
        v.direct[li] = 1 - static_cast<float>(blocked) / static_cast<float>(std::max<size_t>(1, cone.size()));
      }
      uint32_t index = static_cast<uint32_t>(mesh.vertices.size());
      mesh.vertices.push_back(v);
      shared.emplace(key, index);
      return index;
    };
    for (int iy = 0; iy < ny; ++iy)
      for (int ix = 0; ix < nx; ++ix) {
        Vec2 a{lo.x + step.x * static_cast<float>(ix), lo.y + step.y * static_cast<float>(iy)};
        Vec2 b{ix + 1 == nx ? box.XMax() : a.x + step.x, iy + 1 == ny ? box.YMax() : a.y + step.y};
        std::vector<Vec2> piece = ClipToRect(s.outline, a, b);
        if (piece.size() < 3 || argeom::Area(piece) < 1e-8f) continue;
        std::vector<int> tris = argeom::Triangulate(piece);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
          uint32_t i0 = vertexAt(piece[static_cast<size_t>(tris[t])]);
          uint32_t i1 = vertexAt(piece[static_cast<size_t>(tris[t + 1])]);
          uint32_t i2 = vertexAt(piece[static_cast<size_t>(tris[t + 2])]);
          // Clockwise from the front, as every front face.
          Vec3 n = argeom::PolygonNormal({mesh.vertices[i0].position, mesh.vertices[i1].position, mesh.vertices[i2].position});
          if (Vec3::Dot(n, s.normal) < 0) std::swap(i1, i2);
          mesh.indices.insert(mesh.indices.end(), {i0, i1, i2});
        }
      }
    part.count = static_cast<uint32_t>(mesh.indices.size()) - part.first;
    if (part.count > 0) mesh.parts.push_back(part);
  }
  return mesh;
}

}  // namespace eng
