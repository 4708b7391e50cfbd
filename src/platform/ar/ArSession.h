#pragma once
// The AR session component. Its enabled state runs the device's session: while some session
// component is enabled and AR is available, the state goes Ready -> SessionInitializing ->
// SessionTracking; disabling pauses it (back to Ready, trackables kept). Enabling it before
// availability is known starts the check by itself. The state lives in the platform (one per
// world), so every session component reports the same state.
//
// Outcomes by device profile (ArSupport): Supported -> Ready after the check; NeedsInstall ->
// NeedsInstall, and Ready after Install(); NeedsInstallFails -> NeedsInstall, and NeedsInstall
// again after Install(); Unsupported -> Unsupported.
#include <memory>

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArTypes.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace eng {

class ArSession : public Component {
 public:
  ArSessionState State() const;
  static ArSessionState State(World& world) { return ArPlatform::Get(world).SessionState(); }
  TrackingState GetTrackingState() const;
  NotTrackingReason GetNotTrackingReason() const;

  // Asynchronous: await the operation in a routine, then read State().
  std::shared_ptr<AsyncOperation> CheckAvailability();
  std::shared_ptr<AsyncOperation> Install();
  // All trackables removed; discovery starts again.
  void Reset();

  // Fired on every change of the session state, with the new state.
  EventList<ArSessionState> stateChanged;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace eng
