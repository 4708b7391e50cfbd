/*
 * Checks what the AR camera reports about a simulated room's light, when real depth may hide
 * virtual content, and how exposure adapts to the view. Each test builds an ArScene, starts
 * tracking, changes the profile, room, rig or pose, and steps the world before reading the
 * managers. Light estimates are taken from the frame event through NextFrame, which advances the
 * world by one step, so the order of changes and reads matters. Device profiles have to be filled
 * in before the scene is constructed from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArTestScene.h"

namespace eng::test {
namespace {

// Ties one switch of the device profile to the matching optional in the estimate. The pointer to
// member lets a test turn off a field chosen at run time.
struct FieldCase {
  const char* name;
  bool LightEstimationFields::*flag;
  bool (*present)(const ArLightEstimation&);
};

// A new estimate field needs a row here to be covered by the profile test. The lambdas capture
// nothing, which is what lets them convert to plain function pointers.
const FieldCase kFields[] = {
    {"averageBrightness", &LightEstimationFields::averageBrightness,
     [](const ArLightEstimation& e) { return e.averageBrightness.has_value(); }},
    {"averageColorTemperature", &LightEstimationFields::averageColorTemperature,
     [](const ArLightEstimation& e) { return e.averageColorTemperature.has_value(); }},
    {"colorCorrection", &LightEstimationFields::colorCorrection,
     [](const ArLightEstimation& e) { return e.colorCorrection.has_value(); }},
    {"mainLightDirection", &LightEstimationFields::mainLightDirection,
     [](const ArLightEstimation& e) { return e.mainLightDirection.has_value(); }},
    {"mainLightColor", &LightEstimationFields::mainLightColor,
     [](const ArLightEstimation& e) { return e.mainLightColor.has_value(); }},
    {"mainLightIntensityLumens", &LightEstimationFields::mainLightIntensityLumens,
     [](const ArLightEstimation& e) { return e.mainLightIntensityLumens.has_value(); }},
    {"averageMainLightBrightness", &LightEstimationFields::averageMainLightBrightness,
     [](const ArLightEstimation& e) { return e.averageMainLightBrightness.has_value(); }},
    {"ambientSphericalHarmonics", &LightEstimationFields::ambientSphericalHarmonics,
     [](const ArLightEstimation& e) { return e.ambientSphericalHarmonics.has_value(); }},
};

// The estimate carried by the next frame event.
ArLightEstimation NextFrame(ArScene& s) {
  ArLightEstimation got;
  int frames = 0;
  // The listener writes to locals by reference, so it has to be removed before this function
  // returns; a later frame would otherwise write to dead stack memory.
  auto id = s.cameraManager().frameReceived.AddListener([&](const ArCameraFrameEventArgs& e) {
    got = e.lightEstimation;
    ++frames;
  });
  s.tw.Step();
  s.cameraManager().frameReceived.RemoveListener(id);
  // One step must give exactly one frame event. With none, the returned estimate would be empty
  // and the checks for absent fields would pass for the wrong reason.
  EXPECT_EQ(frames, 1);
  return got;
}

TEST(ArLightEstimation, FieldsFollowTheDeviceProfile) {
  for (const FieldCase& missing : kFields) {
    SCOPED_TRACE(missing.name);
    DeviceProfile profile;
    // Turns off a single field and leaves the rest at their defaults, so a field wrongly tied to
    // another one's switch shows up.
    profile.lightEstimation.*missing.flag = false;
    ArScene s(profile);
    ASSERT_TRUE(s.StartTracking());
    ArLightEstimation e = NextFrame(s);
    // Comparing addresses works because both loops walk kFields by reference: the result is false
    // for the row switched off and true for the others.
    for (const FieldCase& f : kFields) EXPECT_EQ(f.present(e), &f != &missing) << f.name;
  }
}

TEST(ArLightEstimation, NoFramesBeforeTheSessionRunsAndNothingUnrequested) {
  ArScene s;
  int frames = 0;
  s.cameraManager().frameReceived.AddListener([&](const ArCameraFrameEventArgs&) { ++frames; });
  s.tw.Step(5);  // availability check still running
  EXPECT_EQ(frames, 0);
  ASSERT_TRUE(s.StartTracking());
  // Narrows the request after tracking has started; the very next frame must already leave out
  // what was not asked for.
  s.cameraManager().requestedLightEstimation = LightEstimationMode::MainLightDirection;
  ArLightEstimation e = NextFrame(s);
  EXPECT_TRUE(e.mainLightDirection.has_value());
  EXPECT_FALSE(e.averageBrightness.has_value());
  EXPECT_FALSE(e.mainLightColor.has_value());
  EXPECT_FALSE(e.ambientSphericalHarmonics.has_value());
}

TEST(ArLightEstimation, FollowsTheRoomLightsOverTimeAndTheRigsTurn) {
  ArRoom room = ShippedRoom();
  // The shipped lights go, so the numbers below depend on this one sun.
  room.lights.clear();
  ArRoomLight sun;
  sun.base.direction = Vec3(0, -1, 1).Normalized();
  sun.base.temperature = 5000;
  sun.keys.push_back({0, std::nullopt, std::nullopt, 1.0f, 5000.0f});
  // Between the two keys the intensity falls by 0.8 and the temperature by 2000 K in 10 s, which
  // is 0.08 and 200 K per second. At a room time of 2 s the checks below expect 0.84 and 4600 K.
  sun.keys.push_back({10, std::nullopt, std::nullopt, 0.2f, 3000.0f});
  room.lights.push_back(sun);
  ArScene s;
  s.platform().SetRoom(room);
  ASSERT_TRUE(s.StartTracking({0, 1.4f, -1.6f}, {0, 0, 0}));
  ArLightEstimation bright = NextFrame(s);
  ASSERT_TRUE(bright.averageMainLightBrightness && bright.averageBrightness && bright.mainLightDirection);
  EXPECT_NEAR(*bright.averageMainLightBrightness, 1.0f - 0.08f * static_cast<float>(s.platform().RoomTime()), 0.01f);
  EXPECT_NEAR(*bright.mainLightIntensityLumens, *bright.averageMainLightBrightness * kLumensPerIntensity, 1e-2f);
  EXPECT_NEAR(bright.mainLightDirection->z, sun.base.direction.z, 1e-4f);
  EXPECT_NEAR(*bright.averageColorTemperature, 5000.0f - 200.0f * static_cast<float>(s.platform().RoomTime()), 1.0f);

  // Ten more seconds carry the room past its last key, whose values then hold: 0.2 and 3000 K.
  s.tw.StepSeconds(10);
  ArLightEstimation dim = NextFrame(s);
  EXPECT_NEAR(*dim.averageMainLightBrightness, 0.2f, 1e-4f);
  EXPECT_LT(*dim.averageBrightness, *bright.averageBrightness);
  EXPECT_NEAR(*dim.averageColorTemperature, 3000.0f, 1.0f);
  // The main light's colour warms with its temperature.
  EXPECT_GT(dim.mainLightColor->r / dim.mainLightColor->b, bright.mainLightColor->r / bright.mainLightColor->b);

  // The rig turned by 90 degrees turns the light's world direction with it.
  s.rig->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  ArLightEstimation turned = NextFrame(s);
  // The sun shines along (0, -0.71, 0.71); a yaw of 90 degrees turns the z part into x, giving
  // about (0.71, -0.71, 0).
  Vec3 expected = Quat::Euler(0, 90, 0) * sun.base.direction;
  EXPECT_NEAR(turned.mainLightDirection->x, expected.x, 1e-4f);
  EXPECT_NEAR(turned.mainLightDirection->z, expected.z, 1e-4f);
  // The ambient harmonics are brightest towards the light.
  const SphericalHarmonicsL2& sh = *turned.ambientSphericalHarmonics;
  // The direction is the way the light travels, so its negative points at the source.
  EXPECT_GT(sh.Evaluate(-expected).Grayscale(), sh.Evaluate(expected).Grayscale());
}

// A still camera keeps the rays it measured its view's brightness along; each frame's estimate
// is still what a fresh look gives (Estimate samples the view anew) when the camera turns,
// zooms, or the room is replaced by one with its surfaces in another order under the same pose.
TEST(ArLightEstimation, TheViewIsMeasuredAgainWhenTheCameraOrTheRoomChanges) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  ArCameraManager& cm = s.cameraManager();
  // seen() steps the world and takes the frame's value, while fresh() samples the view without
  // stepping. Call seen() first after a change, so both describe the same camera pose. The
  // comparisons are exact, so kept rays must give the very same float as new ones.
  auto seen = [&] { return *NextFrame(s).averageBrightness; };
  auto fresh = [&] { return *cm.Estimate().averageBrightness; };

  const float table = seen();
  EXPECT_EQ(table, fresh());
  // Nothing has changed since the last frame, so this is the case where the kept rays may be used.
  const float still = seen();
  EXPECT_EQ(still, fresh()) << "held still";

  s.camera().fieldOfView = 120;
  const float wide = seen();
  EXPECT_NE(wide, table) << "the wide view takes in more than the table top";
  EXPECT_EQ(wide, fresh());

  const ArPose atTable = s.platform().DevicePose();
  const Vec3 stepBack = atTable.position + Vec3{0, 0.4f, -1.0f};
  s.platform().SetDevicePose({stepBack, atTable.rotation});
  const float back = seen();
  EXPECT_NE(back, wide) << "a step back takes in the floor";
  EXPECT_EQ(back, fresh());

  // The up hint is Forward because a hint of Up would be parallel to the view direction and leave
  // the roll undefined.
  const ArPose up{stepBack, Quat::LookRotation(Vec3::Up(), Vec3::Forward())};
  s.platform().SetDevicePose(up);
  const float ceiling = seen();
  EXPECT_NE(ceiling, back);
  EXPECT_EQ(ceiling, fresh());

  ArRoom reordered = ShippedRoom();
  // The geometry stays the same but the index of a surface changes, so rays that remember surfaces
  // by index would now read the wrong ones.
  std::reverse(reordered.surfaces.begin(), reordered.surfaces.end());
  s.platform().SetRoom(reordered);
  // The same pose again, so that a check for camera movement alone would miss the change of room.
  s.platform().SetDevicePose(up);
  const float again = seen();
  EXPECT_EQ(again, fresh());
}

TEST(ArOcclusion, CapabilitiesComeFromTheProfileAndDepthOnlyWhenSupportedAndEnabled) {
  struct Case {
    CapabilitySupport environment;
    bool enabled;
    bool depth;
  };
  // Depth needs both support and an enabled manager; Unknown counts as not supported.
  const Case cases[] = {
      {CapabilitySupport::Supported, true, true},
      {CapabilitySupport::Supported, false, false},
      {CapabilitySupport::Unsupported, true, false},
      {CapabilitySupport::Unknown, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.environment)) + (c.enabled ? " enabled" : " disabled"));
    DeviceProfile profile;
    // The two human capabilities get different values, so a mix-up between them cannot pass.
    profile.occlusion.humanStencil = CapabilitySupport::Unknown;
    profile.occlusion.humanDepth = CapabilitySupport::Unsupported;
    profile.occlusion.environmentDepth = c.environment;
    ArScene s(profile);
    ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
    ArOcclusionManager& occ = s.occlusion();
    occ.SetEnabled(c.enabled);
    EXPECT_EQ(occ.HumanSegmentationStencilImageSupported(), CapabilitySupport::Unknown);
    EXPECT_EQ(occ.HumanSegmentationDepthImageSupported(), CapabilitySupport::Unsupported);
    EXPECT_EQ(occ.EnvironmentDepthImageSupported(), c.environment);
    // The renderer lets the room hide virtual content exactly when the depth is there.
    EXPECT_EQ(occ.OccludesVirtualContent(), c.depth);
    ArDepthImage image;
    ASSERT_EQ(occ.TryAcquireEnvironmentDepth(image), c.depth);
    if (!c.depth) {
      EXPECT_EQ(occ.CurrentEnvironmentDepthMode(), EnvironmentDepthMode::Disabled);
      continue;
    }
    EXPECT_EQ(image.width, 160);
    EXPECT_EQ(image.height, 90);
    // The centre of the picture is the table top, 21 cm below and 10 cm ahead.
    float expected = Vec3::Distance(kTableEye, kTableTop);
    // Pixel (80, 45) is the middle of the 160 by 90 image, where the ray runs along the view axis
    // and depth equals distance: the root of 0.21² + 0.10², about 0.23 m.
    EXPECT_NEAR(image.At(80, 45), expected, 0.01f);
  }
}

// The camera's exposure follows the light of the view: it settles on one gain for a view,
// rises when the room dims (but only part of the way: the dim room still looks dimmer), eases
// there rather than jumping, and stays 1 for a room whose camera has no auto exposure.
TEST(ArCameraExposure, FollowsTheLightOfTheViewPartOfTheWay) {
  ArScene s;
  ASSERT_TRUE(s.platform().Room().camera.autoExposure) << "the shipped room films with auto exposure";
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  // Lets the gain settle first, so the later change comes from the dimmed lights alone.
  s.tw.StepSeconds(2);
  const float bright = s.cameraManager().Exposure();
  const float brightView = *s.cameraManager().CurrentLightEstimation().averageBrightness;
  EXPECT_GE(bright, ArCameraManager::kExposureMin);
  EXPECT_LE(bright, ArCameraManager::kExposureMax);
  for (ArRoomLight& l : s.platform().MutableRoom().lights) {
    // Keys carry intensities of their own, so they are cleared to let the scaled base value
    // decide.
    l.keys.clear();
    l.base.intensity *= 0.3f;
  }
  s.tw.Step();
  const float justAfter = s.cameraManager().Exposure();
  s.tw.StepSeconds(3);
  const float dim = s.cameraManager().Exposure();
  const float dimView = *s.cameraManager().CurrentLightEstimation().averageBrightness;
  // Makes sure the view really lost at least 40% of its brightness; otherwise the gain would have
  // no reason to rise as far as checked next.
  ASSERT_LT(dimView, brightView * 0.6f);
  EXPECT_GT(dim, bright * 1.3f) << bright << " -> " << dim;
  // One step may cover less than a fifth of the change: going from a gain of 1.0 to 1.5, it must
  // still be below 1.1.
  EXPECT_LT(justAfter, bright + (dim - bright) * 0.2f) << "it eases towards the new gain";
  // What the camera shows is still darker than before.
  EXPECT_LT(dimView * dim, brightView * bright * 0.9f);

  ArScene ideal;
  ArRoom room = ShippedRoom();
  room.camera = ArCameraLook{};
  ideal.platform().SetRoom(room);
  ASSERT_TRUE(ideal.StartTracking(kTableEye, kTableTop));
  ideal.tw.StepSeconds(1);
  EXPECT_EQ(ideal.cameraManager().Exposure(), 1.0f);
}

}  // namespace
}  // namespace eng::test
