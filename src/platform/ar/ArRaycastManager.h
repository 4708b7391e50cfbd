#pragma once
// Raycasts against the trackables: from a screen point (through the rig's AR camera) or along
// a world ray, against planes (within their polygon, within their bounding rectangle, or on
// their infinite extension) and feature points. Planes are hit only from their front side
// (the side their normal points to), whether or not their objects are active.
#include <vector>

#include "platform/ar/ArTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Geometry.h"

namespace eng {

class SceneObject;

struct ArRaycastHit {
  TrackableId trackableId;
  // World pose of the hit: on a plane its rotation has the plane's normal as up.
  ArPose pose;
  ArPose sessionPose;
  // World units from the ray's origin (the camera's near plane for screen points).
  float distance = 0;
  // The kind that matched: for a plane the most specific of the requested plane kinds.
  TrackableType hitType = TrackableType::None;
  // The trackable's scene object (plane or point cloud).
  Ref<SceneObject> trackable;
};

class ArRaycastManager : public Component {
 public:
  // How close (session metres) a ray must pass a feature point to hit it.
  float featurePointRadius = 0.025f;

  // Fills hits (cleared first), nearest first; true when there is at least one.
  bool Raycast(Vec2 screenPoint, std::vector<ArRaycastHit>& hits, TrackableType types = TrackableType::All);
  bool Raycast(const Ray& worldRay, std::vector<ArRaycastHit>& hits, TrackableType types = TrackableType::All);
};

}  // namespace eng
