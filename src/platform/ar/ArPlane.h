#pragma once
// A detected plane: a trackable component on its own scene object under the rig's
// "Trackables" (the object's local pose is the plane's session pose: centre, local +Y along
// the normal). Plane space is that local frame; the boundary is in plane space (x, z).
#include <vector>

#include "platform/ar/ArTypes.h"
#include "platform/core/Component.h"

namespace eng {

class ArPlane : public Component {
 public:
  TrackableId TrackableIdentifier() const { return id_; }
  TrackingState GetTrackingState() const { return trackingState_; }
  PlaneAlignment Alignment() const { return alignment_; }
  // Session space.
  const ArPose& SessionPose() const { return sessionPose_; }
  Vec3 SessionNormal() const { return normal_; }
  // Bounding rectangle of the boundary, plane space (x, z), metres.
  Vec2 Size() const { return size_; }
  // Counter-clockwise vertices around the centre, plane space (x, z), metres.
  const std::vector<Vec2>& Boundary() const { return boundary_; }
  float Area() const { return area_; }
  // The plane that absorbed this one (set on a plane removed by a merge).
  TrackableId SubsumedBy() const { return subsumedBy_; }

  // World values, through the object's transform.
  Vec3 Center() const;
  Vec3 Normal() const;
  std::vector<Vec3> WorldBoundary() const;
  // Whether a point of plane space (x, z) lies inside the boundary polygon / rectangle.
  bool ContainsInPolygon(Vec2 planePoint) const;
  bool ContainsInBounds(Vec2 planePoint) const;

 private:
  friend class ArPlaneManager;
  TrackableId id_;
  TrackingState trackingState_ = TrackingState::None;
  PlaneAlignment alignment_ = PlaneAlignment::None;
  ArPose sessionPose_;
  Vec3 normal_{0, 1, 0};
  Vec2 size_;
  std::vector<Vec2> boundary_;
  float area_ = 0;
  TrackableId subsumedBy_;
  uint32_t version_ = 0;
};

}  // namespace eng
