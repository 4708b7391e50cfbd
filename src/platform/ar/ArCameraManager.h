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
  // The view's sample for this input: the last one while the room and the camera are the same.
  const ArViewSample& View(const LightEstimateInput& in);
  void UpdateExposure(ArPlatform& platform, float viewBrightness);
  ArLightEstimation current_;
  float exposure_ = 1;
  bool metered_ = false;
  // What view_ was sampled for (room 0: nothing yet).
  struct ViewKey {
    uint64_t room = 0;  // ArPlatform::RoomSerial
    ArPose pose;
    float fieldOfView = 0, aspect = 0;
    bool operator==(const ViewKey& o) const {
      return room == o.room && pose.position == o.pose.position && pose.rotation == o.pose.rotation &&
             fieldOfView == o.fieldOfView && aspect == o.aspect;
    }
  };
  ViewKey viewKey_;
  ArViewSample view_;
};

}  // namespace eng
