#include "platform/ar/ArRoomBake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace eng {

namespace {

constexpr int kMapWidth = 256;
constexpr int kMapMaxHeight = 2048;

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

ArBakedLight ArFeedMesh::LightAt(const ArRoom& room, int surface, Vec3 point) const {
  ArBakedLight out;
  for (const ArFeedPart& part : parts) {
    if (part.surface != surface) continue;
    Vec2 p = room.surfaces[static_cast<size_t>(surface)].frame.ToPlane(point) - part.origin;
    int cx = std::clamp(static_cast<int>(std::lround(p.x / part.step.x)), 0, part.columns - 1);
    int cy = std::clamp(static_cast<int>(std::lround(p.y / part.step.y)), 0, part.rows - 1);
    const uint8_t* texel = &light[(static_cast<size_t>(part.y0 + cy) * static_cast<size_t>(lightWidth) +
                                   static_cast<size_t>(part.x0 + cx)) *
                                  4];
    out.ambient = static_cast<float>(texel[0]) / 255.0f;
    for (int i = 0; i < ArBakeSettings::kMaxLights; ++i) out.direct[i] = static_cast<float>(texel[1 + i]) / 255.0f;
  }
  return out;
}

ArFeedMesh BakeFeedMesh(const ArRoom& room, double seconds, const ArBakeSettings& settings) {
  ArFeedMesh mesh;
  const std::vector<ArLightState> lights = room.LightsAt(seconds);
  const size_t lightCount = std::min<size_t>(lights.size(), ArBakeSettings::kMaxLights);
  const std::vector<Vec3> hemisphere = Hemisphere(settings.ambientRays);
  std::vector<Vec3> cone = Hemisphere(settings.shadowRays);
  const float spread = std::tan(settings.shadowSoftness);
  for (Vec3& d : cone) d = Vec3(d.x * spread, 1, d.z * spread).Normalized();
  const float cell = std::max(0.01f, settings.cellSize);

  // What a point of a surface receives.
  auto bake = [&](const ArSurface& s, int si, Vec3 position) {
    ArBakedLight b;
    // Rays start just off the surface and a little in from its edge, so that a surface
    // touching this one at the edge (the floor at the foot of a table) still shades it.
    Vec3 inwards = s.frame.origin - position;
    inwards = inwards.Magnitude() > 1e-4f ? inwards.Normalized() * 0.005f : Vec3::Zero();
    const Vec3 from = position + s.normal * 0.002f + inwards;
    float shade = 0;
    for (const Vec3& d : hemisphere) {
      float t = NearestHit(room, from, AboutAxis(d, s.normal), settings.ambientReach, false, si);
      if (t >= 0) shade += 1 - t / settings.ambientReach;
    }
    b.ambient = 1 - settings.ambientStrength * shade / static_cast<float>(std::max<size_t>(1, hemisphere.size()));
    for (size_t li = 0; li < lightCount; ++li) {
      Vec3 towards = -lights[li].direction.Normalized();
      if (Vec3::Dot(towards, s.normal) <= 0) continue;  // unlit side: nothing to shade
      int blocked = 0;
      for (const Vec3& d : cone) blocked += NearestHit(room, from, AboutAxis(d, towards), 20.0f, true, si) >= 0;
      b.direct[li] = 1 - static_cast<float>(blocked) / static_cast<float>(std::max<size_t>(1, cone.size()));
    }
    return b;
  };

  // Each surface: its triangles, and a patch of samples on a grid over its outline's bounds
  // (baked once the patches have their places in the map).
  for (size_t si = 0; si < room.surfaces.size(); ++si) {
    const ArSurface& s = room.surfaces[si];
    if (s.outline.size() < 3 || s.area <= 0) continue;
    std::vector<int> tris = argeom::Triangulate(s.outline);
    if (tris.empty()) continue;
    ArFeedPart part;
    part.surface = static_cast<int>(si);
    const Rect box = argeom::BoundingRect(s.outline);
    part.origin = {box.x, box.y};
    // A surface too large for a patch at this spacing gets fewer, further-apart samples.
    const int nx = std::clamp(static_cast<int>(std::ceil(box.width / cell)), 1, kMapWidth - 3);
    const int ny = std::clamp(static_cast<int>(std::ceil(box.height / cell)), 1, kMapWidth - 3);
    part.step = {std::max(1e-4f, box.width / static_cast<float>(nx)),
                 std::max(1e-4f, box.height / static_cast<float>(ny))};
    part.columns = nx + 1;
    part.rows = ny + 1;
    const Vec2 repeat{std::max(1e-3f, s.textureSize.x), std::max(1e-3f, s.textureSize.y)};
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vec2& p : s.outline) {
      ArFeedVertex v;
      v.position = s.frame.ToWorld(p);
      v.normal = s.normal;
      v.uv = {(p.x - part.origin.x) / repeat.x, (p.y - part.origin.y) / repeat.y};
      v.lightUv = {(p.x - part.origin.x) / part.step.x, (p.y - part.origin.y) / part.step.y};  // in samples, for now
      mesh.vertices.push_back(v);
    }
    part.first = static_cast<uint32_t>(mesh.indices.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      uint32_t i0 = base + static_cast<uint32_t>(tris[t]), i1 = base + static_cast<uint32_t>(tris[t + 1]),
               i2 = base + static_cast<uint32_t>(tris[t + 2]);
      // Clockwise from the front, as every front face.
      Vec3 n =
          argeom::PolygonNormal({mesh.vertices[i0].position, mesh.vertices[i1].position, mesh.vertices[i2].position});
      if (Vec3::Dot(n, s.normal) < 0) std::swap(i1, i2);
      mesh.indices.insert(mesh.indices.end(), {i0, i1, i2});
    }
    part.count = static_cast<uint32_t>(mesh.indices.size()) - part.first;
    mesh.parts.push_back(part);
  }

  // Patches in rows of a map kMapWidth samples wide, a sample of space between them so that
  // bilinear filtering never mixes two surfaces.
  const int width = kMapWidth;
  int x = 1, y = 1, rowHeight = 0;
  for (ArFeedPart& part : mesh.parts) {
    if (x + part.columns + 1 > width) {
      x = 1;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    part.x0 = x;
    part.y0 = y;
    x += part.columns + 1;
    rowHeight = std::max(rowHeight, part.rows);
  }
  // A room of many large surfaces: the same with samples twice as far apart, until the map
  // fits the size every GL gives (nothing is baked yet, so starting again is cheap).
  if (y + rowHeight + 1 > kMapMaxHeight) {
    ArBakeSettings coarser = settings;
    coarser.cellSize = cell * 2;
    return BakeFeedMesh(room, seconds, coarser);
  }
  mesh.lightWidth = width;
  mesh.lightHeight = y + rowHeight + 1;
  mesh.light.assign(static_cast<size_t>(mesh.lightWidth) * static_cast<size_t>(mesh.lightHeight) * 4, 255);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const ArFeedPart& part : mesh.parts) {
    const ArSurface& s = room.surfaces[static_cast<size_t>(part.surface)];
    for (int iy = 0; iy < part.rows; ++iy)
      for (int ix = 0; ix < part.columns; ++ix) {
        const Vec2 at = part.origin + Vec2(part.step.x * static_cast<float>(ix), part.step.y * static_cast<float>(iy));
        const ArBakedLight b = bake(s, part.surface, s.frame.ToWorld(at));
        uint8_t* texel = &mesh.light[(static_cast<size_t>(part.y0 + iy) * static_cast<size_t>(width) +
                                      static_cast<size_t>(part.x0 + ix)) *
                                     4];
        texel[0] = byte(b.ambient);
        for (int i = 0; i < ArBakeSettings::kMaxLights; ++i) texel[1 + i] = byte(b.direct[i]);
      }
  }
  // Light map coordinates from samples to the map: sample (i, j) of a patch is the centre of
  // texel (x0 + i, y0 + j). Each vertex belongs to one part.
  for (const ArFeedPart& part : mesh.parts) {
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t k = part.first; k < part.first + part.count; ++k) {
      lo = std::min(lo, mesh.indices[k]);
      hi = std::max(hi, mesh.indices[k]);
    }
    for (uint32_t v = lo; v <= hi && lo != UINT32_MAX; ++v) {
      Vec2& l = mesh.vertices[v].lightUv;
      l = {(static_cast<float>(part.x0) + 0.5f + l.x) / static_cast<float>(width),
           (static_cast<float>(part.y0) + 0.5f + l.y) / static_cast<float>(mesh.lightHeight)};
    }
  }
  return mesh;
}

}  // namespace eng
