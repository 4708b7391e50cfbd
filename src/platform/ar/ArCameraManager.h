#pragma once
// The AR camera's frame source. While the session runs (initialising or tracking) it fires
// frameReceived once per frame, in its Update, with the frame's light estimate: the fields
// requested here and delivered by the device profile, computed from the room's lights at the
// room time and from what the camera sees. Lives on the AR camera's object.
#include "platform/ar/ArLightEstimation.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace eng {

class ArPlatform;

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
  // The camera's exposure gain, what the feed multiplies the room's picture by: 1 unless the
  // room's camera has auto exposure. With it, the gain brings the estimate's average brightness
  // of the view part of the way towards kExposureTarget (a dim view stays dimmer than a bright
  // one, as on a phone), within kExposureMin..kExposureMax, easing there with a time constant
  // of kExposureSeconds of real time; the first frame of a session starts at its gain.
  float Exposure() const { return exposure_; }
  static constexpr float kExposureTarget = 0.35f;
  static constexpr float kExposureMin = 0.6f, kExposureMax = 1.8f;
  static constexpr float kExposureSeconds = 0.4f;

  void Update() override;

 private:
  LightEstimateInput Input() const;
  void UpdateExposure(ArPlatform& platform);
  ArLightEstimation current_;
  float exposure_ = 1;
  bool metered_ = false;
};

}  // namespace eng
