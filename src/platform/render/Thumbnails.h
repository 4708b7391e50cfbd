#pragma once
// Pictures of objects rendered into textures by the renderer, once: the picture on a button
// of an object that can be placed, say. A request lists meshes (each with its material and
// its model matrix), how they are looked at and the texture to fill. It waits in the world's
// Thumbnails service until a renderer draws a frame; the renderer then draws every waiting
// request into its texture (RGBA, transparent where nothing is drawn, rows top to bottom as
// every texture) and drops it. The textures are ordinary textures that the UI shows like any
// other.
//
// Without a renderer (a headless run that takes no pictures) the requests simply wait and the
// textures keep their first pixels (transparent); nothing in the game may read them, so a run
// plays the same with or without pictures.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"

namespace eng {

class Material;
class Mesh;
class SceneObject;
class Texture;

struct ThumbnailItem {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // null: a plain white one
  Mat4 model;
};

struct ThumbnailRequest {
  std::vector<ThumbnailItem> items;
  std::shared_ptr<Texture> target;  // its size is the picture's size
  // The camera looks along this direction at the items' bounds, from as near as lets every
  // corner of the bounds show with `margin` of the half-picture to spare.
  Vec3 viewDirection{0.55f, -0.6f, 1.0f};
  float fieldOfView = 30;  // degrees, vertical and horizontal (the picture is square)
  float margin = 0.08f;
  // Lit by one light travelling along lightDirection and a flat ambient light.
  Vec3 lightDirection{0.35f, -1.0f, 0.6f};
  Color lightColor{0.85f, 0.85f, 0.82f, 1};
  Color ambient{0.5f, 0.52f, 0.58f, 1};

  // World bounds of the items' meshes (zero size at the origin without items).
  Bounds ItemBounds() const;
  // The camera of the picture, as the renderer uses it (the picture is square).
  struct Framing {
    Vec3 position;
    Mat4 view;
    Mat4 projection;
  };
  Framing Frame() const;
};

class Thumbnails : public WorldService {
 public:
  explicit Thumbnails(World&) {}

  // A size x size picture of `object` and its children: every enabled mesh renderer under it
  // whose objects are active below `object` (`object` itself may be inactive, as templates
  // are), as they stand relative to its position. Made once per key: a later call with the
  // same key returns the same texture and queues nothing.
  std::shared_ptr<Texture> Request(const std::string& key, const SceneObject& object, int size);
  void Request(ThumbnailRequest request);

  size_t PendingCount() const { return pending_.size(); }
  // The waiting requests, handed over to the renderer that draws them.
  std::vector<ThumbnailRequest> TakePending();

 private:
  std::vector<ThumbnailRequest> pending_;
  std::map<std::string, std::shared_ptr<Texture>> made_;
};

}  // namespace eng
