/*
 * Drives a simulated AR device from one call per frame: the pose is settled first, then due
 * operations and the session state, then the cameras, disabled plane managers and finally the
 * scan. Each stage reads what the earlier ones left, so their order matters. Rigs, sessions and
 * plane managers register themselves and are held as references that may go null. Check, install
 * and initialising times all run on the world's unscaled clock. The room is loaded lazily, by the
 * first scan or the first caller that asks for it.
 */
#include "platform/ar/ArPlatform.h"

#include <algorithm>

#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace eng {

namespace {
// Prunes dead references, then appends the item unless it is already listed. A component that
// registers twice keeps its first position, which matters for rigs because MainRig takes the first
// enabled one.
template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  for (const Ref<T>& r : list)
    if (r.Get() == &item) return;
  list.emplace_back(&item);
}
template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}
}  // namespace

ArPlatform::ArPlatform(World& world) : world_(world), discovery_(1) {}

void ArPlatform::SetRoom(ArRoom room) {
  room_ = std::move(room);
  ++roomSerial_;
  // Discovery receives the address of the room held in room_, so the new room must be stored
  // before this call.
  discovery_.SetRoom(&*room_);
  pose_ = room_->startPose;
  feedMesh_.reset();
}

// Callers share ownership, so a mesh obtained earlier stays valid after SetRoom drops it here.
std::shared_ptr<const ArFeedMesh> ArPlatform::FeedMesh() {
  if (!feedMesh_) feedMesh_ = std::make_shared<const ArFeedMesh>(BakeFeedMesh(Room()));
  return feedMesh_;
}

const ArRoom& ArPlatform::Room() { return MutableRoom(); }

ArRoom& ArPlatform::MutableRoom() {
  if (!room_) {
    // Read on first use: a pose or path given before then stays (the device does not jump
    // to the room's start pose in the middle of a run).
    const ArPose pose = pose_;
    const bool given = poseGiven_;
    ArRoomResult r = LoadRoom(kDefaultRoomName, ShippedDataDir());
    if (!r) {
      Log::Error("AR: cannot load the room: " + r.error);
      // The empty room also fills room_, so a failed load is logged once and not tried again on
      // every call.
      SetRoom(ArRoom{});
    } else {
      SetRoom(std::move(*r.room));
    }
    // SetRoom has just moved the device to the start pose; this puts the earlier pose back.
    if (given) pose_ = pose;
  }
  return *room_;
}

double ArPlatform::RoomTime() const { return world_.GetTime().unscaledTime; }

void ArPlatform::SetSeed(uint32_t seed) {
  seed_ = seed;
  discovery_.Reset(seed);
}

void ArPlatform::SetDevicePose(ArPose pose) {
  poseGiven_ = true;
  path_.reset();
  pose_ = {pose.position, pose.rotation.Normalized()};
}

void ArPlatform::FollowPath(ArDevicePath path) {
  poseGiven_ = true;
  pathStart_ = world_.GetTime().unscaledTime;
  // Evaluated before the move on the next line, which empties the parameter.
  pose_ = path.Evaluate(0);
  path_ = std::move(path);
}

void ArPlatform::BeginTrackingLoss(NotTrackingReason reason) {
  // None is the value that means no loss, so storing it would leave tracking on; it becomes
  // InsufficientLight.
  lossReason_ = reason == NotTrackingReason::None ? NotTrackingReason::InsufficientLight : reason;
}

void ArPlatform::EndTrackingLoss() { lossReason_ = NotTrackingReason::None; }

TrackingState ArPlatform::SessionTrackingState() const {
  if (state_ == ArSessionState::SessionTracking)
    return TrackingLost() ? TrackingState::Limited : TrackingState::Tracking;
  if (state_ == ArSessionState::SessionInitializing) return TrackingState::Limited;
  return TrackingState::None;
}

NotTrackingReason ArPlatform::GetNotTrackingReason() const {
  if (state_ == ArSessionState::SessionInitializing) return NotTrackingReason::Initializing;
  if (state_ == ArSessionState::SessionTracking) return lossReason_;
  return NotTrackingReason::None;
}

ArSessionState ArPlatform::AvailabilityAnswer() const {
  switch (profile_.arSupport) {
    case ArSupport::Supported: return ArSessionState::Ready;
    case ArSupport::NeedsInstall: return installed_ ? ArSessionState::Ready : ArSessionState::NeedsInstall;
    case ArSupport::NeedsInstallFails: return ArSessionState::NeedsInstall;
    case ArSupport::Unsupported: return ArSessionState::Unsupported;
  }
  return ArSessionState::Unsupported;
}

// While a check is pending every caller gets the same operation, so the deadline is set once and
// not pushed back.
std::shared_ptr<ArOperation> ArPlatform::CheckAvailability() {
  if (check_) return check_;
  auto op = std::make_shared<ArOperation>();
  if (state_ != ArSessionState::None && state_ != ArSessionState::CheckingAvailability) {
    op->done = true;  // already known
    return op;
  }
  check_ = op;
  checkDone_ = world_.GetTime().unscaledTime + availabilityCheckSeconds;
  SetState(ArSessionState::CheckingAvailability);
  return op;
}

std::shared_ptr<ArOperation> ArPlatform::Install() {
  if (install_) return install_;
  auto op = std::make_shared<ArOperation>();
  if (state_ != ArSessionState::NeedsInstall) {
    op->done = true;
    return op;
  }
  install_ = op;
  installDone_ = world_.GetTime().unscaledTime + installSeconds;
  SetState(ArSessionState::Installing);
  return op;
}

// Planes and points are not removed here: the managers compare resetCount_ with their own copy and
// drop their trackables when they next publish. Only a tracking session goes back to initialising;
// other states stay as they are.
void ArPlatform::ResetSession() {
  ++resetCount_;
  discovery_.Reset(seed_);
  if (state_ == ArSessionState::SessionTracking) {
    initialisingSince_ = world_.GetTime().unscaledTime;
    SetState(ArSessionState::SessionInitializing);
  }
  Log::Info("AR: session reset");
}

ArDiscovery::View ArPlatform::CurrentView() const {
  ArDiscovery::View v;
  v.pose = pose_;
  if (ArRig* rig = MainRig())
    if (Camera* cam = rig->GetCamera()) {
      v.fieldOfView = cam->fieldOfView;
      v.aspect = cam->Aspect();
    }
  return v;
}

TrackableId ArPlatform::NewTrackableId(uint32_t kind) {
  // The counter is shared by all kinds and never restarts, even on a reset. Kind 2 with counter 1
  // gives 2 * 2^32 + 1 = 8589934593.
  return TrackableId{(static_cast<uint64_t>(kind) << 32) + nextTrackable_++};
}

void ArPlatform::Register(ArRig& rig) { Add(rigs_, rig); }
void ArPlatform::Unregister(ArRig& rig) { Remove(rigs_, rig); }
void ArPlatform::Register(ArSession& session) { Add(sessions_, session); }
void ArPlatform::Unregister(ArSession& session) { Remove(sessions_, session); }
void ArPlatform::Register(ArPlaneManager& manager) { Add(planeManagers_, manager); }

ArRig* ArPlatform::MainRig() const {
  for (const Ref<ArRig>& r : rigs_)
    if (r && r->IsActiveAndEnabled()) return r.Get();
  return nullptr;
}

bool ArPlatform::SessionRunning() const {
  for (const Ref<ArSession>& s : sessions_)
    if (s && s->IsActiveAndEnabled()) return true;
  return false;
}

void ArPlatform::SetState(ArSessionState s) {
  if (s == state_) return;
  state_ = s;
  // Handlers may enable or disable sessions, which changes sessions_; the copy keeps this loop
  // valid.
  std::vector<Ref<ArSession>> sessions = sessions_;
  for (const Ref<ArSession>& session : sessions)
    if (session) session->stateChanged.Invoke(s);
}

void ArPlatform::ApplyCameraPoses() {
  for (const Ref<ArRig>& r : rigs_) {
    if (!r || !r->IsActiveAndEnabled()) continue;
    Camera* cam = r->GetCamera();
    if (cam == nullptr) continue;
    ArPose world = r->SessionToWorld(pose_);
    cam->GetTransform().SetPositionAndRotation(world.position, world.rotation);
  }
}

void ArPlatform::OnBeginFrame() {
  double now = world_.GetTime().unscaledTime;
  if (path_) pose_ = path_->Evaluate(now - pathStart_);

  if (check_ && now >= checkDone_) {
    check_->done = true;
    // Cleared before SetState, so a handler that asks for availability again does not get the
    // finished operation as if it were pending.
    check_.reset();
    SetState(AvailabilityAnswer());
  }
  if (install_ && now >= installDone_) {
    install_->done = true;
    install_.reset();
    // Set only for the profile whose install works. With NeedsInstallFails the answer returns to
    // NeedsInstall, from where Install can be called again.
    installed_ = profile_.arSupport == ArSupport::NeedsInstall;
    SetState(AvailabilityAnswer());
  }

  bool running = SessionRunning();
  // These are separate ifs so that one frame can take several steps: a check answered in this
  // frame starts initialising at once. With the default times, a session first seen at 10.0 s is
  // answered at about 10.2 s and tracks from about 10.5 s, each rounded up to the next frame.
  if (running) {
    if (state_ == ArSessionState::None) CheckAvailability();
    if (state_ == ArSessionState::Ready) {
      initialisingSince_ = now;
      SetState(ArSessionState::SessionInitializing);
    }
    if (state_ == ArSessionState::SessionInitializing && now - initialisingSince_ >= initialisingSeconds)
      SetState(ArSessionState::SessionTracking);
  } else if (state_ == ArSessionState::SessionInitializing || state_ == ArSessionState::SessionTracking) {
    // Back to Ready rather than None: enabling a session again skips the availability check but
    // initialises anew.
    SetState(ArSessionState::Ready);
  }

  if (!TrackingLost()) ApplyCameraPoses();

  // Disabled plane managers get no Update; their planes still follow the session.
  std::vector<Ref<ArPlaneManager>> managers = planeManagers_;
  // The copy keeps the loop valid if a planesChanged handler registers another manager.
  for (const Ref<ArPlaneManager>& m : managers)
    if (m) m->FollowTracking();

  if (state_ == ArSessionState::SessionTracking && !TrackingLost()) {
    if (!room_) MutableRoom();
    bool detect = false;
    uint32_t mode = 0;
    for (const Ref<ArPlaneManager>& m : planeManagers_)
      if (m && m->IsActiveAndEnabled()) {
        detect = true;
        mode |= static_cast<uint32_t>(m->requestedDetectionMode);
      }
    // The modes of all enabled plane managers are combined, so one manager can receive planes that
    // only another asked for. Without an enabled manager the call is still made, with detect
    // false.
    discovery_.Update(CurrentView(), detect, static_cast<PlaneDetectionMode>(mode));
  }
}

}  // namespace eng
