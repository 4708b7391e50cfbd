#pragma once
// Publishes the discovered planes as scene objects under the rig's "Trackables" and reports
// each frame's changes. Plane detection runs only while a plane manager is enabled (and active
// in the hierarchy): disabling it stops planes from growing or appearing and freezes their
// geometry, but the planes it has still follow the session as on a device: during a simulated
// tracking loss every plane reports Limited (an update each way), and a session reset removes
// them all.
#include <vector>

#include "platform/ar/ArPlane.h"
#include "platform/ar/ArTypes.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace eng {

class ArRig;
class SceneObject;

struct ArPlanesChangedEventArgs {
  std::vector<ArPlane*> added;
  std::vector<ArPlane*> updated;
  // Removed planes stay usable until the end of the frame (their objects are destroyed then).
  std::vector<ArPlane*> removed;
};

class ArPlaneManager : public Component {
 public:
  PlaneDetectionMode requestedDetectionMode = PlaneDetectionMode::Everything;
  // Optional template of each plane's object (copied; it gets an ArPlane if it has none).
  Ref<SceneObject> planePrefab;

  // Fired in Update when something changed.
  EventList<const ArPlanesChangedEventArgs&> planesChanged;

  // Live planes in id order.
  std::vector<ArPlane*> Trackables() const;
  int TrackableCount() const { return static_cast<int>(Trackables().size()); }
  ArPlane* GetPlane(TrackableId id) const;

  void OnEnable() override;
  void Update() override;
  // Called by the platform at the start of every frame: while the manager is disabled (and
  // active in the hierarchy) its planes' tracking states and removals are published.
  void FollowTracking();

 private:
  // detecting: the full update (new planes, geometry); otherwise tracking states and removals.
  void Publish(bool detecting);
  ArPlane& CreatePlane(ArRig& rig, TrackableId id);
  std::vector<Ref<ArPlane>> planes_;  // id order
  int resetCount_ = 0;
};

}  // namespace eng
