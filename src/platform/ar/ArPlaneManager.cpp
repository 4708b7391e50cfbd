#include "platform/ar/ArPlaneManager.h"

#include <algorithm>

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

std::vector<ArPlane*> ArPlaneManager::Trackables() const {
  std::vector<ArPlane*> out;
  out.reserve(planes_.size());
  for (const Ref<ArPlane>& p : planes_)
    if (p && !p->Owner().DestroyQueued()) out.push_back(p.Get());
  return out;
}

ArPlane* ArPlaneManager::GetPlane(TrackableId id) const {
  for (const Ref<ArPlane>& p : planes_)
    if (p && p->id_ == id && !p->Owner().DestroyQueued()) return p.Get();
  return nullptr;
}

// Registered from its first enable for the rest of its life (the platform's handle reads null
// once it is destroyed): while it is disabled the platform still calls FollowTracking, so the
// planes it has keep reporting the session's tracking.
void ArPlaneManager::OnEnable() { ArPlatform::Get(GetWorld()).Register(*this); }

ArPlane& ArPlaneManager::CreatePlane(ArRig& rig, TrackableId id) {
  World& world = GetWorld();
  SceneObject& parent = rig.Trackables();
  SceneObject* object = nullptr;
  if (planePrefab) object = &world.Instantiate(*planePrefab, &parent);
  else object = &world.CreateObject("", &parent);
  object->SetName("ARPlane " + id.ToString());
  if (!object->ActiveSelf()) object->SetActive(true);
  ArPlane* plane = object->GetComponent<ArPlane>();
  if (plane == nullptr) plane = &object->AddComponent<ArPlane>();
  plane->id_ = id;
  return *plane;
}

void ArPlaneManager::Update() { Publish(true); }

void ArPlaneManager::FollowTracking() {
  if (!Enabled() && Owner().ActiveInHierarchy()) Publish(false);
}

void ArPlaneManager::Publish(bool detecting) {
  ArPlatform& platform = ArPlatform::Get(GetWorld());
  ArRig* rig = GetComponent<ArRig>();
  if (rig == nullptr) rig = GetComponentInParent<ArRig>();
  if (rig == nullptr) rig = platform.MainRig();
  if (rig == nullptr) return;

  ArPlanesChangedEventArgs changes;
  const ArDiscovery& discovery = platform.Discovery();
  bool lost = platform.TrackingLost();
  const std::vector<ArDiscoveredPlane>& found = discovery.Planes();

  // Removed: every plane the discovery no longer has (all of them after a reset).
  bool wasReset = resetCount_ != platform.ResetCount();
  resetCount_ = platform.ResetCount();
  std::vector<Ref<ArPlane>> kept;
  for (const Ref<ArPlane>& ref : planes_) {
    ArPlane* p = ref.Get();
    if (p == nullptr) continue;
    if (wasReset || discovery.FindPlane(p->id_) == nullptr) {
      p->subsumedBy_ = wasReset ? TrackableId{} : discovery.SubsumedBy(p->id_);
      p->trackingState_ = TrackingState::None;
      changes.removed.push_back(p);
    } else {
      kept.push_back(ref);
    }
  }
  planes_ = std::move(kept);

  // Added and updated, in id order.
  size_t i = 0;
  std::vector<Ref<ArPlane>> next;
  next.reserve(found.size());
  for (const ArDiscoveredPlane& d : found) {
    while (i < planes_.size() && planes_[i]->id_ < d.id) ++i;
    ArPlane* plane = i < planes_.size() && planes_[i]->id_ == d.id ? planes_[i].Get() : nullptr;
    bool added = plane == nullptr;
    if (added && !detecting) continue;  // detection is off: no new planes
    if (added) plane = &CreatePlane(*rig, d.id);
    TrackingState state = lost ? TrackingState::Limited : d.trackingState;
    if (!detecting) {
      // Only the tracking state follows the session; the geometry stays as it was.
      if (plane->trackingState_ != state) {
        plane->trackingState_ = state;
        changes.updated.push_back(plane);
      }
    } else if (added || plane->version_ != d.version || plane->trackingState_ != state) {
      plane->version_ = d.version;
      plane->trackingState_ = state;
      plane->alignment_ = d.alignment;
      plane->sessionPose_ = d.pose;
      plane->normal_ = d.normal;
      plane->size_ = d.size;
      plane->boundary_ = d.boundary;
      plane->area_ = d.area;
      plane->GetTransform().SetLocalPosition(d.pose.position);
      plane->GetTransform().SetLocalRotation(d.pose.rotation);
      (added ? changes.added : changes.updated).push_back(plane);
    }
    next.emplace_back(plane);
  }
  planes_ = std::move(next);

  if (changes.added.empty() && changes.updated.empty() && changes.removed.empty()) return;
  planesChanged.Invoke(changes);
  for (ArPlane* p : changes.removed) GetWorld().Destroy(&p->Owner());
}

}  // namespace eng
