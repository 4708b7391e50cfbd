// The input facility: snapshots taken at the start of each frame, touch phases, keys,
// mouse, gamepads, sensors and the reference-counted touch tracking.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/input/Input.h"

namespace eng {
namespace {

// Drives the input service the way a platform would: a test pushes events into the source, steps
// the world to take the next snapshot, and then reads the service. Events pushed since the last
// step stay invisible until that step, so the order push, step, check matters throughout. Each
// test gets a fresh world with no devices or touches left over from another test.
class InputTest : public ::testing::Test {
 protected:
  test::TestWorld tw;
  // Declared after the world and before the source, because members are initialised in this order
  // and each reference is taken from the one above it.
  Input& input = tw.world.Service<Input>();
  InputSource& src = input.Source();
};

TEST_F(InputTest, TouchPhasesOverFrames) {
  // Frame by frame: what the source gets before the frame, and the one touch's phase after.
  struct Case {
    const char* feed;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
  };
  // The rows are one continuous gesture and cannot be reordered. Each delta is measured from the
  // frame before, not from the start: the move gives (15, 22) - (10, 20) = (5, 2), and the lift
  // gives (16, 22) - (15, 22) = (1, 0).
  const Case cases[] = {
      {"down", TouchPhase::Began, {10, 20}, {0, 0}}, {"none", TouchPhase::Stationary, {10, 20}, {0, 0}},
      {"move", TouchPhase::Moved, {15, 22}, {5, 2}}, {"none", TouchPhase::Stationary, {15, 22}, {0, 0}},
      {"up", TouchPhase::Ended, {16, 22}, {1, 0}},
  };
  for (const auto& c : cases) {
    std::string feed = c.feed;
    if (feed == "down") src.TouchDown(3, {10, 20});
    if (feed == "move") src.TouchMove(3, {15, 22});
    if (feed == "up") src.TouchUp(3, {16, 22});
    tw.Step();
    ASSERT_EQ(input.TouchCount(), 1) << feed;
    // Fetched again after each step, since the list is rebuilt or updated with every snapshot.
    const Touch& t = input.Touches()[0];
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, c.phase) << feed;
    EXPECT_EQ(t.position, c.position) << feed;
    EXPECT_EQ(t.deltaPosition, c.delta) << feed;
    EXPECT_EQ(t.startPosition, (Vec2{10, 20}));
  }
  // The ended touch was listed in its frame and is gone in the next.
  tw.Step();
  EXPECT_EQ(input.TouchCount(), 0);
}

// Both events arrive before a single step. The lift is held back one frame so that code polling
// once per frame sees Began first and Ended afterwards, instead of missing the tap.
TEST_F(InputTest, TapWithinOneFrameIsSeenOverTwoFrames) {
  src.TouchDown(0, {5, 5});
  src.TouchUp(0, {5, 5});
  tw.Step();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
  tw.Step();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
  tw.Step();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndCancelIsListedOnce) {
  // The higher id goes down first, so the check on list order tells order of arrival apart from
  // sorting by finger id.
  src.TouchDown(7, {1, 1});
  src.TouchDown(2, {2, 2});
  tw.Step();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.Touches()[0].fingerId, 7);
  EXPECT_EQ(input.Touches()[1].fingerId, 2);
  src.TouchCancel(7);
  tw.Step();
  ASSERT_NE(input.FindTouch(7), nullptr);
  EXPECT_EQ(input.FindTouch(7)->phase, TouchPhase::Canceled);
  EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Stationary);
  tw.Step();
  EXPECT_EQ(input.FindTouch(7), nullptr);
  EXPECT_EQ(input.TouchCount(), 1);
}

TEST_F(InputTest, SnapshotIsStableForTheWholeFrame) {
  // An event pushed during a frame is not visible until the next frame's snapshot.
  struct Pusher : Component {
    InputSource* source = nullptr;
    Input* input = nullptr;
    // Starts as true so that the later false also proves that Update ran and read the key.
    bool sawBefore = true;
    void Update() override {
      // Read before the push in the same Update, so this shows the state the frame began with.
      sawBefore = input->KeyHeld(Key::Space);
      source->KeyDown(Key::Space);
    }
  };
  auto& p = tw.Create("pusher").AddComponent<Pusher>();
  p.source = &src;
  p.input = &input;
  tw.Step();
  EXPECT_FALSE(p.sawBefore);
  // The event was pushed during the step that just ended, and even after that step the key still
  // reads as up; the second step's snapshot takes it in.
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  tw.Step();
  EXPECT_TRUE(input.KeyPressed(Key::Space));
}

TEST_F(InputTest, KeyPressedThenHeldThenReleased) {
  // The keyboard counts as present only once a key event has been taken in.
  EXPECT_FALSE(input.HasKeyboard());
  src.KeyDown(Key::A);
  tw.Step();
  EXPECT_TRUE(input.HasKeyboard());
  EXPECT_TRUE(input.KeyPressed(Key::A));
  EXPECT_TRUE(input.KeyHeld(Key::A));
  EXPECT_TRUE(input.AnyKeyPressed());
  tw.Step();
  EXPECT_FALSE(input.KeyPressed(Key::A));
  EXPECT_TRUE(input.KeyHeld(Key::A));
  EXPECT_FALSE(input.AnyKeyPressed());
  EXPECT_TRUE(input.AnyKeyHeld());
  src.KeyDown(Key::A);  // a repeat while held is no new press
  tw.Step();
  EXPECT_FALSE(input.KeyPressed(Key::A));
  src.KeyUp(Key::A);
  tw.Step();
  EXPECT_TRUE(input.KeyReleased(Key::A));
  EXPECT_FALSE(input.KeyHeld(Key::A));
  tw.Step();
  EXPECT_FALSE(input.KeyReleased(Key::A));
}

TEST_F(InputTest, KeyTappedBetweenFramesIsPressedThenReleased) {
  src.KeyDown(Key::Escape);
  src.KeyUp(Key::Escape);
  // The Escape release is deferred to the second frame as with a tapped touch. The delay applies
  // per key, so B, queued after that release, is still pressed in the first frame.
  src.KeyDown(Key::B);  // another key is not held back
  tw.Step();
  EXPECT_TRUE(input.EscapePressed());
  EXPECT_TRUE(input.KeyPressed(Key::B));
  tw.Step();
  EXPECT_TRUE(input.KeyReleased(Key::Escape));
  EXPECT_FALSE(input.KeyHeld(Key::Escape));
  EXPECT_TRUE(input.KeyHeld(Key::B));
}

TEST_F(InputTest, TimedEventsWaitForTheirTime) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  // A hand-built event carries the key as a plain integer, so the enum value has to be cast.
  e.code = static_cast<int>(Key::Enter);
  src.PushAt(0.1, e);
  tw.Step(5, 0.01f);  // real time 0.05
  EXPECT_FALSE(input.KeyHeld(Key::Enter));
  // KeyPressed holds for one frame only, so the check passes only if the event is taken in on the
  // last of these five steps, when 10 x 0.01 reaches 0.1.
  tw.Step(5, 0.01f);  // real time 0.10
  EXPECT_TRUE(input.KeyPressed(Key::Enter));
}

TEST_F(InputTest, MousePositionDeltaButtonsAndScroll) {
  // Sets a known starting position in a frame of its own; the next frame's delta is then (110 -
  // 100, 40 - 50) = (10, -10).
  src.MouseMove({100, 50});
  tw.Step();
  src.MouseMove({110, 40});
  src.MouseButtonDown(MouseButton::Right);
  src.MouseScroll({0, 2});
  tw.Step();
  EXPECT_TRUE(input.HasMouse());
  EXPECT_EQ(input.MousePosition(), (Vec2{110, 40}));
  EXPECT_EQ(input.MouseDelta(), (Vec2{10, -10}));
  EXPECT_TRUE(input.MouseButtonPressed(MouseButton::Right));
  EXPECT_FALSE(input.MouseButtonHeld(MouseButton::Left));
  EXPECT_EQ(input.MouseScroll(), (Vec2{0, 2}));
  tw.Step();
  EXPECT_EQ(input.MouseDelta(), (Vec2{0, 0}));
  EXPECT_EQ(input.MouseScroll(), (Vec2{0, 0}));
  EXPECT_TRUE(input.MouseButtonHeld(MouseButton::Right));
  EXPECT_FALSE(input.MouseButtonPressed(MouseButton::Right));
}

TEST_F(InputTest, GamepadsButtonsByNameAndCompassSticksAndCurrent) {
  EXPECT_EQ(input.CurrentGamepad(), nullptr);
  int first = src.AddDevice(DeviceKind::Gamepad, "Pad One");
  int second = src.AddDevice(DeviceKind::Gamepad, "Pad Two");
  tw.Step();
  ASSERT_EQ(input.Gamepads().size(), 2u);
  EXPECT_EQ(input.CurrentGamepad()->Id(), second);  // connected last
  src.GamepadButton(first, GamepadButton::A, true);
  src.GamepadButton(first, GamepadButton::DpadLeft, true);
  // The second value is out of range on purpose. Each axis is clamped alone, so (0.3, -2) becomes
  // (0.3, -1), which is slightly longer than 1, and no dead zone is applied to the gamepad's own
  // reading.
  src.GamepadStick(first, GamepadStick::Left, {0.3f, -2.0f});
  src.GamepadTrigger(first, GamepadTrigger::Right, 0.7f);
  tw.Step();
  const Gamepad* g = input.CurrentGamepad();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Id(), first);                            // used last
  EXPECT_TRUE(g->ButtonPressed(GamepadButton::South));  // A is the south button
  EXPECT_TRUE(g->ButtonHeld(GamepadButton::A));
  EXPECT_FALSE(g->ButtonHeld(GamepadButton::B));
  EXPECT_EQ(g->Dpad(), (Vec2{-1, 0}));
  EXPECT_EQ(g->LeftStick(), (Vec2{0.3f, -1.0f}));  // clamped per axis
  EXPECT_FLOAT_EQ(g->RightTrigger(), 0.7f);
  // Removing the pad in use makes the remaining one current again, and a lookup by the old id then
  // gives null.
  src.RemoveDevice(first);
  tw.Step();
  EXPECT_EQ(input.CurrentGamepad()->Id(), second);
  EXPECT_EQ(input.FindGamepad(first), nullptr);
  bool anyGamepad = false;
  for (const auto& d : input.Devices()) anyGamepad |= d.IsGamepad();
  EXPECT_TRUE(anyGamepad);
}

TEST_F(InputTest, TouchTrackingIsReferenceCounted) {
  src.TouchDown(0, {1, 1});
  tw.Step();
  // The finger is down, but the tracked list stays empty and a message is logged until tracking is
  // turned on.
  EXPECT_TRUE(input.ActiveTouches().empty());
  EXPECT_TRUE(tw.log.Contains("touch tracking is off"));
  // Two calls stand for two independent users, so the count runs 2, 1, 0 below and the list
  // empties only at the last release. The touch that began earlier shows up at once, without
  // another step.
  input.EnableTouchTracking();
  input.EnableTouchTracking();
  EXPECT_EQ(input.ActiveTouches().size(), 1u);
  input.DisableTouchTracking();
  EXPECT_TRUE(input.TouchTrackingEnabled());
  EXPECT_EQ(input.ActiveTouches().size(), 1u);
  input.DisableTouchTracking();
  EXPECT_FALSE(input.TouchTrackingEnabled());
  EXPECT_TRUE(input.ActiveTouches().empty());
  input.DisableTouchTracking();  // one too many: logged, count stays at zero
  EXPECT_EQ(input.TouchTrackingCount(), 0);
  EXPECT_TRUE(tw.log.Contains("more often than on"));
  EXPECT_EQ(input.Touches().size(), 1u);  // the plain list never depends on tracking
}

TEST_F(InputTest, SensorsReportOnlyWhenPresentAndEnabled) {
  // Enabling fails while no such sensor is present; it appears once its first value has been taken
  // in by a step.
  EXPECT_FALSE(input.EnableSensor(DeviceKind::AttitudeSensor));
  Quat pose = Quat::Euler(10, 20, 30);
  // The pose is converted to the sensor's convention here and back again below, so the test holds
  // only if the two conversions undo each other.
  src.SetAttitude(Input::SensorFromSceneAttitude(pose));
  src.SetAcceleration({0, -1, 0});
  tw.Step();
  EXPECT_TRUE(input.HasSensor(DeviceKind::AttitudeSensor));
  EXPECT_EQ(input.Attitude(), Quat::Identity());  // present but not enabled
  EXPECT_TRUE(input.EnableSensor(DeviceKind::AttitudeSensor));
  Quat back = Input::SceneFromSensorAttitude(input.Attitude());
  // Compared by angle, since rounding and the sign of a quaternion may differ for the same
  // rotation.
  EXPECT_LT(Quat::Angle(back, pose), 0.01f);
  // Sensors are enabled one by one: the acceleration is already set but reads zero until its own
  // sensor is switched on.
  EXPECT_EQ(input.Acceleration(), Vec3{});
  input.EnableSensor(DeviceKind::Accelerometer);
  EXPECT_EQ(input.Acceleration(), (Vec3{0, -1, 0}));
  EXPECT_FALSE(input.HasSensor(DeviceKind::Gyroscope));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  // Pieces typed before the same step are joined in order of arrival.
  src.TypeText("ah");
  src.TypeText("oj");
  tw.Step();
  EXPECT_EQ(input.TypedText(), "ahoj");
  tw.Step();
  EXPECT_EQ(input.TypedText(), "");
}

TEST(KeyNames, ParseAndNameRoundTrip) {
  // Value 0 is skipped and Count is only the end marker. A key added to the enum is therefore
  // covered here at once and needs a name that parses back to it.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    Key key = static_cast<Key>(k);
    auto parsed = ParseKey(KeyName(key));
    ASSERT_TRUE(parsed.has_value()) << KeyName(key);
    EXPECT_EQ(*parsed, key);
  }
  EXPECT_EQ(ParseKey("Return"), Key::Enter);
  EXPECT_EQ(ParseKey("7"), Key::Digit7);
  EXPECT_FALSE(ParseKey("nokey").has_value());
  // Letter and compass names lead to the same buttons, B being East and Y being North, and case is
  // ignored.
  EXPECT_EQ(ParseGamepadButton("b"), GamepadButton::East);
  EXPECT_EQ(ParseGamepadButton("buttonNorth"), GamepadButton::Y);
  EXPECT_EQ(ParseGamepadButton("DPADUP"), GamepadButton::DpadUp);
}

}  // namespace
}  // namespace eng
