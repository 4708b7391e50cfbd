#pragma once
// A little AR scene for the tests: the shipped room, a device profile, a session and a
// standard rig on a 1600 x 900 screen, stepped by the shared fixture.
#include <memory>
#include <stdexcept>
#include <string>

#include "TestWorld.h"
#include "platform/ar/ArAnchorManager.h"
#include "platform/ar/ArCameraManager.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArPointCloudManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace eng::test {

// 21 cm above the coffee table of the shipped room, looking down and forward at the centre of
// its top:
// nothing but the table in view.
inline const Vec3 kTableEye{0, 0.66f, 0.2f};
inline const Vec3 kTableTop{0, 0.45f, 0.3f};

inline ArRoom ShippedRoom() {
  ArRoomResult r = LoadRoom(kDefaultRoomName, TT_DATA_DIR);
  if (!r) throw std::runtime_error(r.error);
  return std::move(*r.room);
}

// One line per plane, for failure messages.
inline std::string Describe(const std::vector<ArPlane*>& planes) {
  std::string out;
  for (const ArPlane* p : planes)
    out += std::string(ToString(p->Alignment())) + " " + ToString(p->GetTrackingState()) + " at " +
           p->Center().ToString() + " size " + std::to_string(p->Size().x) + " x " + std::to_string(p->Size().y) + "\n";
  return out;
}

struct ArScene {
  explicit ArScene(DeviceProfile profile = {}, uint32_t seed = 1, bool withSession = true) {
    Screen& screen = tw.world.Service<Screen>();
    screen.width = 1600;
    screen.height = 900;
    platform().SetProfile(profile);
    platform().SetRoom(ShippedRoom());
    platform().SetSeed(seed);
    rig = &ArRig::Create(tw.world);
    if (withSession) session = &tw.Create("AR Session").AddComponent<ArSession>();
  }

  ArPlatform& platform() { return ArPlatform::Get(tw.world); }
  ArPlaneManager& planes() { return *rig->GetComponent<ArPlaneManager>(); }
  ArPointCloudManager& points() { return *rig->GetComponent<ArPointCloudManager>(); }
  ArRaycastManager& raycasts() { return *rig->GetComponent<ArRaycastManager>(); }
  Camera& camera() { return *rig->GetCamera(); }
  ArCameraManager& cameraManager() { return *camera().GetComponent<ArCameraManager>(); }
  ArOcclusionManager& occlusion() { return *camera().GetComponent<ArOcclusionManager>(); }

  // Steps until the session tracks (at most five seconds).
  bool StartTracking() {
    for (int i = 0; i < 300 && platform().SessionState() != ArSessionState::SessionTracking; ++i) tw.Step();
    return platform().SessionState() == ArSessionState::SessionTracking;
  }
  // The same with the device held still at eye, looking at target, from the start.
  bool StartTracking(Vec3 eye, Vec3 target) {
    platform().SetDevicePose({eye, Quat::LookRotation(target - eye)});
    return StartTracking();
  }
  // The device sways its aim sideways across target, from eye, for seconds.
  void Look(Vec3 eye, Vec3 target, float seconds, float sway = 0.03f) {
    platform().FollowPath(ArDevicePath::Sweep(eye, target, sway, 2.0f, seconds));
    tw.StepSeconds(seconds);
  }

  TestWorld tw;
  ArRig* rig = nullptr;
  ArSession* session = nullptr;
};

}  // namespace eng::test
