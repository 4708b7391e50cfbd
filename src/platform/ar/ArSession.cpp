#include "platform/ar/ArSession.h"

#include "platform/core/World.h"

namespace eng {

ArSessionState ArSession::State() const { return ArPlatform::Get(GetWorld()).SessionState(); }
TrackingState ArSession::GetTrackingState() const { return ArPlatform::Get(GetWorld()).SessionTrackingState(); }
NotTrackingReason ArSession::GetNotTrackingReason() const { return ArPlatform::Get(GetWorld()).GetNotTrackingReason(); }
std::shared_ptr<AsyncOperation> ArSession::CheckAvailability() {
  return ArPlatform::Get(GetWorld()).CheckAvailability();
}
std::shared_ptr<AsyncOperation> ArSession::Install() { return ArPlatform::Get(GetWorld()).Install(); }
void ArSession::Reset() { ArPlatform::Get(GetWorld()).ResetSession(); }
// Registered for its whole life (a disabled session still hears state changes); the platform
// runs the session while some registered one is enabled and active.
void ArSession::Awake() { ArPlatform::Get(GetWorld()).Register(*this); }
void ArSession::OnDestroy() { ArPlatform::Get(GetWorld()).Unregister(*this); }

}  // namespace eng
