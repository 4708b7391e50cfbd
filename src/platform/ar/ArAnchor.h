#pragma once
// An anchor keeps its object at a real spot: it records the object's pose in session space
// when it wakes, and whenever the rig moves, turns or scales, it carries the object along with
// the real world (world pose = new rig x old rig^-1 x world pose). Between rig changes the
// object is left alone (physics may move it). Add it to any object; the anchor manager lists
// it. Removing the component (or destroying its object) removes the anchor.
#include "platform/ar/ArTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Mat4.h"

namespace eng {

class ArRig;

class ArAnchor : public Component {
 public:
  TrackableId TrackableIdentifier() const { return id_; }
  // Tracking, or Limited during a simulated tracking loss.
  TrackingState GetTrackingState() const;
  // The real spot, session space.
  const ArPose& SessionPose() const { return sessionPose_; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  friend class ArAnchorManager;
  void Follow();
  bool FindRig();
  TrackableId id_;
  ArPose sessionPose_;
  Ref<ArRig> rig_;
  Mat4 lastRig_;
  bool haveRig_ = false;
  TrackingState reported_ = TrackingState::None;  // last state the manager reported
};

}  // namespace eng
