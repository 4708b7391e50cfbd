#pragma once
// The room as the camera feed draws it: each surface's triangles with their texture
// coordinates, and a light map with the room's light baked in - how much of the ambient light
// reaches each point (corners, the floor around furniture and under it get less) and how much
// of each light the furniture lets through (soft shadows). The lights' colours and strengths
// are not baked: the feed multiplies them in every frame, so a light that dims dims the
// picture. The light map is one small picture for the whole room, a patch per surface,
// sampled with bilinear filtering (soft by construction); the surfaces stay a few big
// triangles each, which a software rasteriser draws far faster than many small ones.
#include <cstdint>
#include <vector>

#include "platform/ar/ArRoom.h"

namespace eng {

struct ArBakeSettings {
  static constexpr int kMaxLights = 3;  // the feed draws the first three lights
  float cellSize = 0.1f;                // metres between the light map's samples
  int ambientRays = 32;                 // rays over the hemisphere of each sample
  float ambientReach = 0.5f;            // metres: a surface this near shades a point's ambient light ...
  float ambientStrength = 0.85f;        // ... by up to this share when it covers the whole hemisphere
  int shadowRays = 16;                  // rays per light in a cone about the light's direction
  float shadowSoftness = 0.25f;         // the cone's half angle, radians: wider is a softer shadow
};

// What one point of a surface receives.
struct ArBakedLight {
  float ambient = 1;                                     // 0..1: share of the ambient light
  float direct[ArBakeSettings::kMaxLights] = {1, 1, 1};  // 0..1: share of each light
};

struct ArFeedVertex {
  Vec3 position;  // session space
  Vec3 normal;
  Vec2 uv;       // texture coordinates, in repeats of the surface's texture
  Vec2 lightUv;  // light map coordinates, 0..1 over the whole map
};

// The triangles of one surface, indices[first, first + count), and its patch of the light map:
// samples every `step` metres from `origin` (the lowest corner of the surface's outline, in
// its frame), columns x0 .. x0 + columns - 1, rows y0 .. y0 + rows - 1.
struct ArFeedPart {
  int surface = -1;
  uint32_t first = 0;
  uint32_t count = 0;
  Vec2 origin;
  Vec2 step;
  int x0 = 0, y0 = 0, columns = 0, rows = 0;
};

struct ArFeedMesh {
  std::vector<ArFeedVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, clockwise seen from the surface's front
  std::vector<ArFeedPart> parts;  // in surface order; surfaces without area have none
  // The light map, RGBA8 rows from y = 0: r the ambient share, g, b, a the first three lights'.
  int lightWidth = 0, lightHeight = 0;
  std::vector<uint8_t> light;

  // The baked sample nearest to a point of a surface (tests and tools); all 1 for a surface
  // without a part.
  ArBakedLight LightAt(const ArRoom& room, int surface, Vec3 point) const;
};

// Bakes the room with its lights' directions at room time `seconds`. Only surfaces with
// castsShadows block the lights; every surface shades the ambient light. Deterministic.
ArFeedMesh BakeFeedMesh(const ArRoom& room, double seconds = 0, const ArBakeSettings& settings = {});

}  // namespace eng
