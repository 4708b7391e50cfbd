/*
 * Mirrors the discovery's feature points into a single point cloud object and reports the change
 * as one event. Each Update first handles a session reset, then compares the discovery's scan
 * count and the tracking state with what was last published. Nothing is fired when neither has
 * changed. The cloud object is created only once there are points to show.
 */
#include "platform/ar/ArPointCloudManager.h"

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

Vec3 ArPointCloud::WorldPosition(int index) const {
  return GetTransform().TransformPoint(positions_.at(static_cast<size_t>(index)));
}

std::vector<ArPointCloud*> ArPointCloudManager::Trackables() const {
  if (cloud_ && !cloud_->Owner().DestroyQueued()) return {cloud_.Get()};
  return {};
}

void ArPointCloudManager::Update() {
  ArPlatform& platform = ArPlatform::Get(GetWorld());
  ArPointCloudChangedEventArgs changes;
  if (resetCount_ != platform.ResetCount()) {
    resetCount_ = platform.ResetCount();
    // Forgets the last published scan, so the first scan after the reset counts as new whatever
    // its number.
    scan_ = -1;
    if (ArPointCloud* old = cloud_.Get()) {
      old->trackingState_ = TrackingState::None;
      changes.removed.push_back(old);
      cloud_.Reset();
    }
  }

  const ArDiscovery& discovery = platform.Discovery();
  TrackingState state = platform.TrackingLost() ? TrackingState::Limited : TrackingState::Tracking;
  // A scan without points does not count: the cloud keeps its previous points and scan_ stays
  // behind.
  bool scanned = discovery.ScanCount() != scan_ && !discovery.PointCloud().empty();
  ArPointCloud* cloud = cloud_.Get();
  if (cloud == nullptr && scanned) {
    ArRig* rig = GetComponent<ArRig>();
    if (rig == nullptr) rig = platform.MainRig();
    // Without a rig nothing is created and scan_ is not advanced, so the next Update tries again.
    if (rig != nullptr) {
      World& world = GetWorld();
      SceneObject& parent = rig->Trackables();
      SceneObject* object =
          pointCloudPrefab ? &world.Instantiate(*pointCloudPrefab, &parent) : &world.CreateObject("", &parent);
      if (!object->ActiveSelf()) object->SetActive(true);
      cloud = object->GetComponent<ArPointCloud>();
      if (cloud == nullptr) cloud = &object->AddComponent<ArPointCloud>();
      cloud->id_ = platform.NewTrackableId(2);
      object->SetName("ARPointCloud " + cloud->id_.ToString());
      cloud_ = cloud;
      changes.added.push_back(cloud);
    }
  } else if (cloud != nullptr && (scanned || cloud->trackingState_ != state)) {
    changes.updated.push_back(cloud);
  }
  // A cloud created above also passes, since scanned is true. The new state is stored only here,
  // after the branch above has compared the old one.
  if (cloud != nullptr && (scanned || cloud->trackingState_ != state)) {
    cloud->trackingState_ = state;
    if (scanned) {
      scan_ = discovery.ScanCount();
      const auto& points = discovery.PointCloud();
      // The three lists are rebuilt together, which keeps one index valid across all of them.
      cloud->positions_.clear();
      cloud->identifiers_.clear();
      cloud->confidence_.clear();
      for (const ArFeaturePoint& p : points) {
        cloud->positions_.push_back(p.position);
        cloud->identifiers_.push_back(p.id);
        cloud->confidence_.push_back(p.confidence);
      }
    }
  }
  if (changes.added.empty() && changes.updated.empty() && changes.removed.empty()) return;
  pointCloudsChanged.Invoke(changes);
  // Destroyed after the event, so handlers can still read the removed cloud.
  for (ArPointCloud* c : changes.removed) GetWorld().Destroy(&c->Owner());
}

}  // namespace eng
