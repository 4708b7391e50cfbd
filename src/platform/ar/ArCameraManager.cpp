/*
 * Turns a running session's frames into a light estimate and an exposure gain. Update builds one
 * input from the platform, camera and rig, fetches the view sample through a cache, and uses the
 * same brightness for both results. Both are stored before frameReceived fires, so listeners that
 * query the manager see this frame's values. In other session states nothing is updated and the
 * last values stay.
 */
#include "platform/ar/ArCameraManager.h"

#include <algorithm>
#include <cmath>

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace eng {

ArLightEstimation ArCameraManager::Estimate() const { return EstimateLight(Input()); }

LightEstimateInput ArCameraManager::Input() const {
  ArPlatform& platform = ArPlatform::Get(GetWorld());
  LightEstimateInput in;
  in.room = &platform.Room();
  in.seconds = platform.RoomTime();
  in.devicePose = platform.DevicePose();
  if (const Camera* cam = GetComponent<Camera>()) {
    in.fieldOfView = cam->fieldOfView;
    in.aspect = cam->Aspect();
  }
  if (const ArRig* rig = GetComponentInParent<ArRig>()) in.sessionToWorld = rig->GetTransform().Rotation();
  in.requested = requestedLightEstimation;
  in.delivered = platform.Profile().lightEstimation;
  return in;
}

const ArViewSample& ArCameraManager::View(const LightEstimateInput& in) {
  const ViewKey key{ArPlatform::Get(GetWorld()).RoomSerial(), in.devicePose, in.fieldOfView, in.aspect};
  if (!(key == viewKey_)) {
    view_ = SampleView(in);
    viewKey_ = key;
  }
  return view_;
}

void ArCameraManager::UpdateExposure(ArPlatform& platform, float viewBrightness) {
  if (!platform.Room().camera.autoExposure) {
    exposure_ = 1;
    // Clearing this makes the gain jump straight to its target when auto exposure is next on,
    // instead of easing from 1.
    metered_ = false;
    return;
  }
  // The floor prevents a division by zero on a black view. A brightness of 0.2 gives (0.35 /
  // 0.2)^0.67, about 1.45; 0.1 would give about 2.3 and is held at 1.8.
  float brightness = std::max(0.02f, viewBrightness);
  // Two thirds of the way to the target (in stops): the room's light still shows.
  float target = std::clamp(std::pow(kExposureTarget / brightness, 0.67f), kExposureMin, kExposureMax);
  if (!metered_) {
    exposure_ = target;
    metered_ = true;
    return;
  }
  float dt = static_cast<float>(GetWorld().GetTime().unscaledDeltaTime);
  // The exponential makes easing independent of frame rate: 0.4 s closes about 63% of the gap to a
  // steady target, in one frame or many.
  exposure_ += (target - exposure_) * (1 - std::exp(-std::max(0.0f, dt) / kExposureSeconds));
}

// The view is sampled again only when the room or the camera changed; the lights, which move
// with the room's time, are applied to it every frame.
void ArCameraManager::Update() {
  ArPlatform& platform = ArPlatform::Get(GetWorld());
  ArSessionState s = platform.SessionState();
  if (s != ArSessionState::SessionInitializing && s != ArSessionState::SessionTracking) return;
  const LightEstimateInput in = Input();
  const float brightness = ViewBrightness(in, View(in));
  ArCameraFrameEventArgs args;
  args.lightEstimation = EstimateLight(in, brightness);
  args.timestampSeconds = platform.RoomTime();
  current_ = args.lightEstimation;
  UpdateExposure(platform, brightness);
  frameReceived.Invoke(args);
}

}  // namespace eng
