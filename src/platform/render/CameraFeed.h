#pragma once
// What the camera feed shows: the real world behind the game, as flat polygons lit by a few
// lights. The renderer draws it first for every camera with showsCameraFeed, then clears the
// depth buffer, so the feed never hides or is hidden by game objects and is not part of any
// layer. The AR platform (or whoever simulates it) fills it; the renderer only reads it.
// Polygons are given in session space and placed in the world by sessionToWorld (the AR
// rig's transform), so moving or scaling the rig moves the world seen through the camera.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"
#include "platform/render/Texture.h"

namespace eng {

struct FeedPolygon {
  std::string name;
  // A simple polygon, clockwise seen from the side it faces, in session space.
  std::vector<Vec3> vertices;
  Vec3 normal{0, 1, 0};
  Color color = Color::Gray();
  // Optional picture on the polygon, mapped by planar projection (1 repeat per metre).
  std::shared_ptr<Texture> texture;
};

struct FeedLight {
  Vec3 direction{0, -1, 0};  // the way the light travels, session space
  Color color = Color::White();  // emitted colour x intensity
};

class CameraFeed : public WorldService {
 public:
  explicit CameraFeed(World&) {}

  bool enabled = true;
  std::vector<FeedPolygon> polygons;
  std::vector<FeedLight> lights;
  Color ambient{0.35f, 0.35f, 0.38f, 1};
  Mat4 sessionToWorld;
  // Shown where no polygon is (beyond the room).
  Color background{0.08f, 0.08f, 0.09f, 1};
  // Bumped by whoever changes polygons, so the renderer rebuilds its copy only then.
  uint64_t version = 1;

  static CameraFeed* Find(World& world) { return world.FindService<CameraFeed>(); }
};

}  // namespace eng
