// The simulated phone's attitude sensor, the desktop controls and scenario commands that turn
// the phone, and the scenario commands that deflect a gamepad's sticks.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/PhoneSensors.h"
#include "app/Scenario.h"
#include "app/WindowRunner.h"
#include "input/OvladaniJoystick.h"
#include "input/OvladaniJoystickMys.h"
#include "platform/ar/ArPlatform.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"

using namespace tabletop;

namespace {

// Plays exactly three frames, so commands for later frames never run. Parse errors are not looked
// at here: the text passed in must be valid.
void Play(eng::test::TestWorld& t, const char* text) {
  ScenarioPlayer player(t.world, ParseScenario(text).commands);
  for (int64_t frame = 1; frame <= 3; ++frame) {
    player.Before(frame);
    t.world.Step(1.0f / 60);
  }
}

}  // namespace

TEST(PhoneSensors, TheSensorExistsBeforeTheFirstFrameAndReadsThePhonesPose) {
  for (bool sensor : {true, false}) {
    SCOPED_TRACE(sensor);
    eng::test::TestWorld t;
    eng::DeviceProfile profile;
    profile.attitudeSensor = sensor;
    // The profile goes in before InstallFor, whose result has to follow the profile's
    // attitudeSensor.
    t.world.Service<eng::Device>().SetProfile(profile);
    EXPECT_EQ(PhoneSensors::InstallFor(t.world), sensor);
    eng::Input& input = t.world.Service<eng::Input>();
    EXPECT_EQ(input.HasSensor(eng::DeviceKind::AttitudeSensor), sensor) << "before any frame";
    EXPECT_EQ(input.EnableSensor(eng::DeviceKind::AttitudeSensor), sensor);
    // From (0, 1, 0) towards (1, 1, 1) the phone looks level along the diagonal (1, 0, 1). A roll
    // of 10 degrees then lowers its right side by sin 10, about 0.17, which the limit of -0.15
    // below allows for.
    Play(t, "1 phone at 0 1 0 look 1 1 1\n2 phone roll 10\n");
    const eng::ArPose pose = eng::ArPlatform::Get(t.world).DevicePose();
    if (!sensor) {
      EXPECT_EQ(input.Attitude(), eng::Quat::Identity());
      continue;
    }
    // The sensor reports in its own axes, so the reading is converted to the scene's before it is
    // compared with the pose.
    const eng::Quat read = eng::Input::SceneFromSensorAttitude(input.Attitude());
    EXPECT_LT(eng::Quat::Angle(read, pose.rotation), 0.01f);
    // The roll turned the phone's right side down and kept where it looks.
    EXPECT_LT(pose.Right().y, -0.15f);
    EXPECT_LT(eng::Vec3::Angle(pose.Forward(), eng::Vec3{1, 0, 1}), 0.01f);
  }
}

TEST(Scenario, PadSticksAndTriggersAreAnalogue) {
  eng::test::TestWorld t;
  // The left stick and the trigger are set in frame 1 and read after frame 3: a deflection holds
  // until another command changes it. The right stick joins in frame 2 on the same gamepad.
  Play(t, "1 pad stick left 0.25 -0.5\n1 pad trigger right 0.75\n2 pad stick right 1 0\n");
  const eng::Gamepad* pad = t.world.Service<eng::Input>().CurrentGamepad();
  ASSERT_NE(pad, nullptr);
  EXPECT_FLOAT_EQ(pad->LeftStick().x, 0.25f);
  EXPECT_FLOAT_EQ(pad->LeftStick().y, -0.5f);
  EXPECT_FLOAT_EQ(pad->RightTrigger(), 0.75f);
  EXPECT_FLOAT_EQ(pad->RightStick().x, 1);
  EXPECT_EQ(t.world.Service<eng::Input>().Gamepads().size(), 1u) << "one scenario gamepad";

  // Each line lacks its last argument: the stick's second axis, the trigger's value, the touch's
  // finger.
  ScenarioParse bad = ParseScenario("1 pad stick left 0.5\n2 pad trigger left\n3 touch cancel\n");
  EXPECT_EQ(bad.errors.size(), 3u);
}

TEST(Scenario, TouchCancelEndsATouchAsCanceled) {
  eng::test::TestWorld t;
  // Stepped by hand and not through Play, whose third frame would come after the one in which the
  // canceled touch is listed.
  ScenarioPlayer player(t.world, ParseScenario("1 touch down 3 10 20\n2 touch cancel 3\n").commands);
  eng::Input& input = t.world.Service<eng::Input>();
  player.Before(1);
  t.world.Step(1.0f / 60);
  player.Before(2);
  t.world.Step(1.0f / 60);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, eng::TouchPhase::Canceled);
}

TEST(PhoneSensors, WindowControlsKeepTheRollWhileTurningAndTheRollKeysAddToIt) {
  // Pitch 20 and yaw 30, with no roll yet.
  const eng::ArPose start{{0, 1, 0}, eng::Quat::Euler(20, 30, 0)};
  eng::PhoneMotion roll;
  roll.rollDegrees = 15;
  eng::ArPose p = MovedPhone(start, roll);
  EXPECT_LT(eng::Vec3::Angle(p.Forward(), start.Forward()), 0.01f) << "rolling keeps where it looks";
  EXPECT_LT(eng::Quat::Angle(p.rotation, start.Rolled(15).rotation), 0.01f);
  eng::PhoneMotion turn;
  turn.yawDegrees = 40;
  turn.pitchDegrees = -10;
  p = MovedPhone(p, turn);
  // The turn adds to the angles beneath the roll: pitch 20 - 10 = 10, yaw 30 + 40 = 70, and the 15
  // degrees of roll are applied on top of that.
  EXPECT_LT(eng::Quat::Angle(p.rotation, eng::ArPose{{}, eng::Quat::Euler(10, 70, 0)}.Rolled(15).rotation), 0.01f)
      << "the roll survives a turn";
  EXPECT_FLOAT_EQ(p.position.y, 1);
}

TEST(WindowOverlay, ShowsTheControlValueWhenTheSceneHasIt) {
  eng::test::TestWorld t;
  // Checked before the joystick object exists: without it the overlay leaves the control entry
  // out.
  EXPECT_EQ(OverlayText(t.world, 16.7).find("control"), std::string::npos);
  eng::SceneObject& o = t.world.CreateObject("Joystick");
  // Two different values with opposite signs, so swapped axes or a lost sign would show in "0.50
  // -0.25".
  o.AddComponent<OvladaniJoystickMys>().vysledekJoysticku = {0.5f, -0.25f};
  o.AddComponent<OvladaniJoystick>();
  t.Step();
  EXPECT_NE(OverlayText(t.world, 16.7).find("control 0.50 -0.25"), std::string::npos) << OverlayText(t.world, 16.7);
}
