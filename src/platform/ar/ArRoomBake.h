#pragma once
// The room as the camera feed draws it: every surface cut into small cells, with the room's
// light baked into the vertices - how much of the ambient light reaches each point (corners,
// the floor around furniture and under it get less) and how much of each light the furniture
// lets through (soft shadows). The lights' colours and strengths are not baked: the feed
// multiplies them in every frame, so a light that dims dims the picture.
#include <cstdint>
#include <vector>

#include "platform/ar/ArRoom.h"

namespace eng {

struct ArBakeSettings {
  static constexpr int kMaxLights = 4;  // lights after the fourth get no shadows
  float cellSize = 0.1f;         // metres: cells of at most this side
  int ambientRays = 32;          // rays over the hemisphere of each point
  float ambientReach = 0.5f;     // metres: a surface this near shades a point's ambient light ...
  float ambientStrength = 0.85f; // ... by up to this share when it covers the whole hemisphere
  int shadowRays = 16;           // rays per light in a cone about the light's direction
  float shadowSoftness = 0.25f;  // the cone's half angle, radians: wider is a softer shadow
};

struct ArFeedVertex {
  Vec3 position;  // session space
  Vec3 normal;
  Vec2 uv;                      // texture coordinates, in repeats of the surface's texture
  float ambient = 1;            // 0..1: share of the ambient light reaching the point
  float direct[ArBakeSettings::kMaxLights] = {1, 1, 1, 1};  // 0..1: share of each light reaching it
};

// The triangles of one surface: indices[first, first + count).
struct ArFeedPart {
  int surface = -1;
  uint32_t first = 0;
  uint32_t count = 0;
};

struct ArFeedMesh {
  std::vector<ArFeedVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, clockwise seen from the surface's front
  std::vector<ArFeedPart> parts;  // in surface order; surfaces without area have none
};

// Cuts and bakes the room with its lights' directions at room time `seconds`. Only surfaces
// with castsShadows block the lights; every surface shades the ambient light. Deterministic.
ArFeedMesh BakeFeedMesh(const ArRoom& room, double seconds = 0, const ArBakeSettings& settings = {});

}  // namespace eng
