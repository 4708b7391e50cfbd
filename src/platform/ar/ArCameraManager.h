#pragma once
// The AR camera's frame source. While the session runs (initialising or tracking) it fires
// frameReceived once per frame, in its Update, with the frame's light estimate: the fields
// requested here and delivered by the device profile, computed from the room's lights at the
// room time and from what the camera sees. Lives on the AR camera's object.
#include "platform/ar/ArLightEstimation.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace eng {

struct ArCameraFrameEventArgs {
  ArLightEstimation lightEstimation;
  double timestampSeconds = 0;  // room time of the frame
};

class ArCameraManager : public Component {
 public:
  LightEstimationMode requestedLightEstimation = LightEstimationMode::Everything;

  EventList<const ArCameraFrameEventArgs&> frameReceived;

  // The estimate of the last frame (all fields absent before the first).
  const ArLightEstimation& CurrentLightEstimation() const { return current_; }
  // Builds this frame's estimate now (what the next frameReceived carries).
  ArLightEstimation Estimate() const;

  void Update() override;

 private:
  ArLightEstimation current_;
};

}  // namespace eng
