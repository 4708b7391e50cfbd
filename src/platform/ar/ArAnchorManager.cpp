/*
 * Holds objects at fixed real-world spots while the rig moves, and tells listeners which anchors
 * appeared, changed state or went. An anchor records its pose on waking, registers when enabled
 * and compares the rig's matrix in LateUpdate. The manager queues new anchors and reports them
 * from its next Update along with state changes, whereas a removal is reported at once from the
 * anchor's OnDestroy. The manager keeps its anchors as refs that can become empty, so they are
 * tested before use.
 */
#include "platform/ar/ArAnchorManager.h"

#include <algorithm>

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

// ---- ArAnchor ----------------------------------------------------------------------------

TrackingState ArAnchor::GetTrackingState() const {
  if (!id_.IsValid()) return TrackingState::None;
  return ArPlatform::Get(GetWorld()).TrackingLost() ? TrackingState::Limited : TrackingState::Tracking;
}

void ArAnchor::Awake() {
  id_ = ArPlatform::Get(GetWorld()).NewTrackableId(3);
  FindRig();
}

bool ArAnchor::FindRig() {
  ArRig* rig = ArPlatform::Get(GetWorld()).MainRig();
  if (rig == nullptr) rig = GetWorld().FindObjectOfType<ArRig>();
  rig_ = rig;
  Transform& t = GetTransform();
  if (rig == nullptr) {
    // No rig yet: session space is taken as the world until one appears.
    sessionPose_ = {t.Position(), t.Rotation()};
    return false;
  }
  lastRig_ = rig->SessionToWorldMatrix();
  haveRig_ = true;
  // The rig's rotation is taken off the object's: with the rig yawed 90 degrees and the object
  // 120, the session pose stores 30.
  sessionPose_ = {rig->WorldToSessionPoint(t.Position()), Quat::Inverse(rig->GetTransform().Rotation()) * t.Rotation()};
  return true;
}

void ArAnchor::OnEnable() {
  if (auto* m = GetWorld().FindObjectOfType<ArAnchorManager>()) m->Added(*this);
}

void ArAnchor::OnDestroy() {
  if (auto* m = GetWorld().FindObjectOfType<ArAnchorManager>(true)) m->Removed(*this);
}

void ArAnchor::LateUpdate() { Follow(); }

void ArAnchor::Follow() {
  ArRig* rig = rig_.Get();
  if (rig == nullptr) {
    // Looking again re-records the session pose against the rig now found, so the object does not
    // move on the frame the rig turns up.
    FindRig();
    return;
  }
  Mat4 now = rig->SessionToWorldMatrix();
  // An exact match of all 16 values means the rig has not changed. Returning here leaves movement
  // by physics alone and keeps rounding errors from piling up.
  if (haveRig_ && std::equal(&now.m[0][0], &now.m[0][0] + 16, &lastRig_.m[0][0])) return;
  Transform& t = GetTransform();
  // Undoes the old rig pose, then applies the new one. If the rig slides from x = 1 to x = 3
  // without turning, an object at x = 5 goes to x = 7.
  Mat4 delta = now * lastRig_.Inverse();
  Vec3 position = delta.MultiplyPoint3x4(t.Position());
  // The rotation part of the change (scale divided out).
  Vec3 fwd = delta.MultiplyVector(t.Forward()).Normalized();
  Vec3 up = delta.MultiplyVector(t.Up()).Normalized();
  t.SetPositionAndRotation(position, Quat::LookRotation(fwd, up, t.Rotation()));
  lastRig_ = now;
  haveRig_ = true;
}

// ---- ArAnchorManager ---------------------------------------------------------------------

ArAnchor& ArAnchorManager::AddAnchor(const ArPose& worldPose) {
  World& world = GetWorld();
  ArRig* rig = GetComponent<ArRig>();
  if (rig == nullptr) rig = ArPlatform::Get(world).MainRig();
  SceneObject& object = world.CreateObject("ARAnchor", rig ? &rig->Trackables() : nullptr);
  // The pose must be set before the anchor is added, because the anchor's Awake records whatever
  // pose the object has then.
  object.GetTransform().SetPositionAndRotation(worldPose.position, worldPose.rotation);
  ArAnchor& a = object.AddComponent<ArAnchor>();
  object.SetName("ARAnchor " + a.TrackableIdentifier().ToString());
  return a;
}

void ArAnchorManager::RemoveAnchor(ArAnchor& anchor) { GetWorld().Destroy(&anchor); }

std::vector<ArAnchor*> ArAnchorManager::Trackables() const {
  std::vector<ArAnchor*> out;
  for (const Ref<ArAnchor>& a : anchors_)
    if (a) out.push_back(a.Get());
  return out;
}

void ArAnchorManager::Added(ArAnchor& a) {
  // An anchor that is disabled and enabled again is already listed, so it is not reported as added
  // twice.
  for (const Ref<ArAnchor>& r : anchors_)
    if (r.Get() == &a) return;
  anchors_.emplace_back(&a);
  pendingAdded_.emplace_back(&a);
}

void ArAnchorManager::Removed(ArAnchor& a) {
  std::erase_if(anchors_, [&](const Ref<ArAnchor>& r) { return !r || r.Get() == &a; });
  // An anchor destroyed before the next Update leaves the queue here and is reported only as
  // removed.
  std::erase_if(pendingAdded_, [&](const Ref<ArAnchor>& r) { return !r || r.Get() == &a; });
  // The component is going away: report it without keeping the pointer past this frame.
  ArAnchorsChangedEventArgs args;
  args.removed.push_back(&a);
  anchorsChanged.Invoke(args);
}

void ArAnchorManager::Update() {
  ArPlatform& platform = ArPlatform::Get(GetWorld());
  if (resetCount_ != platform.ResetCount()) {
    resetCount_ = platform.ResetCount();
    // Destruction is deferred, so these anchors are still listed further down and drop out when
    // their OnDestroy calls Removed.
    for (ArAnchor* a : Trackables()) GetWorld().Destroy(a);
  }
  ArAnchorsChangedEventArgs args;
  for (const Ref<ArAnchor>& r : pendingAdded_)
    if (r) args.added.push_back(r.Get());
  pendingAdded_.clear();
  // Tracking state changes (a loss begins or ends) are updates.
  for (ArAnchor* a : Trackables()) {
    TrackingState s = a->GetTrackingState();
    bool isNew = std::find(args.added.begin(), args.added.end(), a) != args.added.end();
    // A new anchor goes into added only; storing its state below makes the next difference count
    // as an update.
    if (!isNew && a->reported_ != s) args.updated.push_back(a);
    a->reported_ = s;
  }
  if (!args.added.empty() || !args.updated.empty()) anchorsChanged.Invoke(args);
}

}  // namespace eng
