#pragma once
// The simulated AR device, one per world (World::Service<ArPlatform>()): the device profile
// it answers from, the room it stands in, the device pose (set directly or played from a
// scripted path), a simulated tracking loss, the session's state machine with its
// asynchronous availability check and install, and the plane / point discovery.
//
// Each frame, at the start (before any Update), it:
//   1. moves the device along its path (real time),
//   2. completes availability checks and installs whose time has come, and steps the session
//      state (Ready -> SessionInitializing -> SessionTracking while a session is enabled),
//   3. puts every rig's AR camera at rig transform x device pose (frozen during a tracking
//      loss),
//   4. scans the room when the session is tracking and the device moved or turned enough.
// The managers (components on the rig) publish the results in their Update.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ar/ArDevicePath.h"
#include "platform/ar/ArDiscovery.h"
#include "platform/ar/ArRoom.h"
#include "platform/ar/ArRoomBake.h"
#include "platform/ar/ArTypes.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/services/DeviceProfile.h"

namespace eng {

class ArRig;
class ArSession;
class ArPlaneManager;

// An availability check or install in progress; done once the platform has answered.
class ArOperation : public AsyncOperation {
 public:
  bool IsDone() const override { return done; }
  bool done = false;
};

class ArPlatform : public WorldService {
 public:
  explicit ArPlatform(World& world);
  static ArPlatform& Get(World& world) { return world.Service<ArPlatform>(); }
  int Order() const override { return -100; }

  // ---- device and room ----
  void SetProfile(const DeviceProfile& profile) { profile_ = profile; }
  const DeviceProfile& Profile() const { return profile_; }
  // Replaces the room; discovery starts again and the device goes to the room's start pose.
  void SetRoom(ArRoom room);
  // The room; the shipped room is read on first use when none was set (an unreadable file
  // logs an error and leaves an empty room). A device pose or path set before that first use
  // is kept; the runners set the room before the first frame.
  const ArRoom& Room();
  // Mutable access for tests and tools (lights changing at run time). Discovery keeps using
  // the same surfaces, so change surfaces only through SetRoom.
  ArRoom& MutableRoom();
  // Moves on with every SetRoom (the first use's included): what was measured of one room's
  // surfaces is not taken for another's.
  uint64_t RoomSerial() const { return roomSerial_; }
  // Seconds of room time: real time since the world started (drives light animations).
  double RoomTime() const;
  // The room cut into cells with its light baked in, for the camera feed: made on first use
  // after each SetRoom (a fraction of a second for the shipped room) and kept; a new room
  // gives a new mesh. Changes made through MutableRoom are not baked in again.
  std::shared_ptr<const ArFeedMesh> FeedMesh();

  // Seed of the discovery (default 1); setting it resets the discovery.
  void SetSeed(uint32_t seed);
  uint32_t Seed() const { return seed_; }

  // ---- device pose (session space) ----
  ArPose DevicePose() const { return pose_; }
  // Puts the device at a pose now and stops a path.
  void SetDevicePose(ArPose pose);
  // Plays a path from its start, in real time from this frame on.
  void FollowPath(ArDevicePath path);
  void StopPath() { path_.reset(); }
  bool FollowingPath() const { return path_.has_value(); }

  // A simulated tracking loss (camera covered: InsufficientLight; shaken: ExcessiveMotion).
  // While it lasts the camera pose freezes, nothing is scanned and every trackable reports
  // Limited.
  void BeginTrackingLoss(NotTrackingReason reason = NotTrackingReason::InsufficientLight);
  void EndTrackingLoss();
  bool TrackingLost() const { return lossReason_ != NotTrackingReason::None; }

  // ---- session ----
  ArSessionState SessionState() const { return state_; }
  // Tracking while the session tracks and no loss is simulated; Limited while it initialises
  // or during a loss; None otherwise.
  TrackingState SessionTrackingState() const;
  NotTrackingReason GetNotTrackingReason() const;
  // Starts the availability check (answered after availabilityCheckSeconds from the device
  // profile); done at once when the answer is already known.
  std::shared_ptr<ArOperation> CheckAvailability();
  // Installs the AR services when they are needed (answered after installSeconds: Ready, or
  // NeedsInstall again when the profile's install fails); done at once otherwise.
  std::shared_ptr<ArOperation> Install();
  // Removes every trackable and starts discovery again (same seed).
  void ResetSession();
  // Bumped by every reset: managers drop their trackables when it changes.
  int ResetCount() const { return resetCount_; }
  float availabilityCheckSeconds = 0.2f;  // real seconds
  float installSeconds = 1.5f;
  float initialisingSeconds = 0.3f;

  // ---- discovery ----
  ArDiscovery& Discovery() { return discovery_; }
  // The view the discovery scans from: the device pose with the first rig camera's field of
  // view and aspect (60 degrees, 16:9 without a camera).
  ArDiscovery::View CurrentView() const;
  // New id for a trackable of a kind (the kind goes in the high word: 2 point clouds,
  // 3 anchors; planes use 1, see ArDiscovery).
  TrackableId NewTrackableId(uint32_t kind);

  // ---- registration (called by the components) ----
  void Register(ArRig& rig);
  void Unregister(ArRig& rig);
  void Register(ArSession& session);
  void Unregister(ArSession& session);
  // A plane manager stays registered while disabled (see ArPlaneManager::FollowTracking).
  void Register(ArPlaneManager& manager);
  // The first enabled rig (nullptr without one).
  ArRig* MainRig() const;

  void OnBeginFrame() override;

 private:
  void SetState(ArSessionState s);
  bool SessionRunning() const;
  ArSessionState AvailabilityAnswer() const;
  void ApplyCameraPoses();

  World& world_;
  DeviceProfile profile_;
  std::optional<ArRoom> room_;
  uint64_t roomSerial_ = 0;
  std::shared_ptr<const ArFeedMesh> feedMesh_;
  uint32_t seed_ = 1;
  ArDiscovery discovery_;
  ArPose pose_;
  bool poseGiven_ = false;  // SetDevicePose or FollowPath was called
  std::optional<ArDevicePath> path_;
  double pathStart_ = 0;
  NotTrackingReason lossReason_ = NotTrackingReason::None;

  ArSessionState state_ = ArSessionState::None;
  bool installed_ = false;
  std::shared_ptr<ArOperation> check_;
  double checkDone_ = 0;
  std::shared_ptr<ArOperation> install_;
  double installDone_ = 0;
  double initialisingSince_ = 0;
  int resetCount_ = 0;
  uint64_t nextTrackable_ = 1;

  std::vector<Ref<ArRig>> rigs_;
  std::vector<Ref<ArSession>> sessions_;
  std::vector<Ref<ArPlaneManager>> planeManagers_;
};

}  // namespace eng
