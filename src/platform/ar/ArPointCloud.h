#pragma once
// The feature points the device currently sees, as one trackable on its own object under the
// rig's "Trackables" (its local space is session space). Updated after every scan: the points
// seen in the last few scans, each with a stable id and a confidence in 0..1.
#include <cstdint>
#include <vector>

#include "platform/ar/ArTypes.h"
#include "platform/core/Component.h"

namespace eng {

class ArPointCloud : public Component {
 public:
  TrackableId TrackableIdentifier() const { return id_; }
  TrackingState GetTrackingState() const { return trackingState_; }
  // Parallel lists, in id order. Positions in session space.
  const std::vector<Vec3>& Positions() const { return positions_; }
  const std::vector<uint64_t>& Identifiers() const { return identifiers_; }
  const std::vector<float>& ConfidenceValues() const { return confidence_; }
  int Count() const { return static_cast<int>(positions_.size()); }
  Vec3 WorldPosition(int index) const;

 private:
  friend class ArPointCloudManager;
  TrackableId id_;
  TrackingState trackingState_ = TrackingState::None;
  std::vector<Vec3> positions_;
  std::vector<uint64_t> identifiers_;
  std::vector<float> confidence_;
};

}  // namespace eng
