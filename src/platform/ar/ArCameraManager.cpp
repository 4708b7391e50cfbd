#include "platform/ar/ArCameraManager.h"

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace eng {

ArLightEstimation ArCameraManager::Estimate() const {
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
  return EstimateLight(in);
}

void ArCameraManager::Update() {
  ArPlatform& platform = ArPlatform::Get(GetWorld());
  ArSessionState s = platform.SessionState();
  if (s != ArSessionState::SessionInitializing && s != ArSessionState::SessionTracking) return;
  ArCameraFrameEventArgs args;
  args.lightEstimation = Estimate();
  args.timestampSeconds = platform.RoomTime();
  current_ = args.lightEstimation;
  frameReceived.Invoke(args);
}

}  // namespace eng
