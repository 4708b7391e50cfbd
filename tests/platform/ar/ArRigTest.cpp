/*
 * Checks that the rig's transform carries session space, the device's own coordinates in metres,
 * into world space for the camera, planes, ray hits and anchors. Each test sets or reads a session
 * pose, changes the rig's scale, position or rotation, steps the world once so the change takes
 * effect, and compares the results. World distances must scale with the rig while session poses
 * stay the same.
 */
#include <gtest/gtest.h>

#include "ArTestScene.h"
#include "platform/ar/ArAnchorManager.h"

namespace eng::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ArRig, CameraWorldPoseIsRigTimesDevicePose) {
  ArScene s;
  ArPose device{{0.4f, 1.2f, -0.8f}, Quat::Euler(20, 30, 0)};
  s.platform().SetDevicePose(device);
  s.tw.Step();
  ExpectNear(s.camera().GetTransform().Position(), device.position, 1e-5f);

  // Scaled by 30: the camera is 30 times as far from the rig's origin.
  Transform& rig = s.rig->GetTransform();
  rig.SetLocalScale(Vec3::One() * 30.0f);
  s.tw.Step();
  Vec3 cam = s.camera().GetTransform().Position();
  // The device is about 1.5 m from the origin, so the camera must be about 44.9 units away.
  EXPECT_NEAR(cam.Magnitude(), 30.0f * device.position.Magnitude(), 1e-3f);
  ExpectNear(cam, device.position * 30.0f, 1e-3f);

  // Moved and turned: the same pose seen through the rig.
  rig.SetPosition({5, 0, -2});
  rig.SetRotation(Quat::Euler(0, 90, 0));
  s.tw.Step();
  // Scale comes first, then rotation, then the offset. The pose scales to (12, 36, -24), the yaw
  // makes it (-24, 36, -12), and the rig's position brings it to (-19, 36, -14).
  ExpectNear(s.camera().GetTransform().Position(), Vec3(5, 0, -2) + Quat::Euler(0, 90, 0) * (device.position * 30.0f),
             1e-3f);
  // The rig's scale has no part in the rotation, which is just the two turns combined.
  EXPECT_LT(Quat::Angle(s.camera().GetTransform().Rotation(), Quat::Euler(0, 90, 0) * device.rotation), 0.01f);
}

TEST(ArRig, ScaledRigMakesThePlanesAndHitsScaleWithIt) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  s.Look(kTableEye, kTableTop, 3);
  ArPlane* table = s.planes().Trackables().at(0);
  std::vector<ArRaycastHit> hits;
  Vec2 centre{800, 450};
  // Along the view from the camera itself (screen rays start at the near plane, which is in
  // world units and does not scale with the rig).
  auto viewRay = [&] {
    Transform& cam = s.camera().GetTransform();
    return Ray(cam.Position(), s.camera().ScreenPointToRay(centre).direction);
  };
  ASSERT_TRUE(s.raycasts().Raycast(centre, hits, TrackableType::PlaneWithinPolygon));
  ASSERT_TRUE(s.raycasts().Raycast(viewRay(), hits, TrackableType::PlaneWithinPolygon));
  float distance = hits[0].distance;
  Vec3 sessionPoint = hits[0].sessionPose.position;

  // Stops the device's movement, so hits before and after scaling are taken from one pose.
  s.platform().StopPath();
  s.rig->GetTransform().SetLocalScale(Vec3::One() * 30.0f);
  s.tw.Step();
  ExpectNear(table->Center(), table->SessionPose().position * 30.0f, 1e-3f);
  ASSERT_TRUE(s.raycasts().Raycast(centre, hits, TrackableType::PlaneWithinPolygon));
  EXPECT_EQ(hits[0].trackableId, table->TrackableIdentifier());
  ASSERT_TRUE(s.raycasts().Raycast(viewRay(), hits, TrackableType::PlaneWithinPolygon));
  // In session space the hit is the same real point as before; the world distance checked next is
  // 30 times as long.
  ExpectNear(hits[0].sessionPose.position, sessionPoint, 1e-3f);
  EXPECT_NEAR(hits[0].distance, distance * 30.0f, 1e-2f);
}

TEST(ArRig, AnchoredObjectStaysAtItsRealSpotWhenTheRigMoves) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking());
  SceneObject& car = s.tw.Create("Car");
  car.GetTransform().SetPosition({0.2f, 0.45f, 0.3f});
  ArAnchor& anchor = car.AddComponent<ArAnchor>();
  // The anchor was added on its own object, and this step lets the rig's manager take it up.
  s.tw.Step();
  ASSERT_EQ(s.rig->GetComponent<ArAnchorManager>()->Trackables(), std::vector<ArAnchor*>{&anchor});
  EXPECT_EQ(anchor.GetTrackingState(), TrackingState::Tracking);

  Transform& rig = s.rig->GetTransform();
  rig.SetPosition({1, 0, 0});
  rig.SetRotation(Quat::Euler(0, 90, 0));
  rig.SetLocalScale(Vec3::One() * 2.0f);
  s.tw.Step();
  ExpectNear(car.GetTransform().Position(), s.rig->SessionToWorldPoint({0.2f, 0.45f, 0.3f}), 1e-4f);
  // The object was moved to follow the rig, but the anchor's real spot must not drift.
  ExpectNear(anchor.SessionPose().position, {0.2f, 0.45f, 0.3f}, 1e-5f);

  // Between rig changes the object is free to move (a car drives).
  car.GetTransform().SetPosition({3, 1, 3});
  s.tw.Step(3);
  ExpectNear(car.GetTransform().Position(), {3, 1, 3}, 1e-5f);

  s.platform().BeginTrackingLoss();
  s.tw.Step();
  EXPECT_EQ(anchor.GetTrackingState(), TrackingState::Limited);
}

}  // namespace
}  // namespace eng::test
