// Vector actions with key composites, sticks and the d-pad.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"

namespace eng {
namespace {

// Feeds raw key and stick events into the input source, steps the world so that they reach the
// frame's state, then reads one action that has four bindings. The tests go on from one another: D
// stays down until the release block, so each expected vector depends on the keys still held.
TEST(InputAction, CompositesSticksAndTheLargestBindingWins) {
  test::TestWorld tw;
  Input& input = tw.world.Service<Input>();
  InputAction move("Move");
  move.AddWasd().AddArrowKeys().AddStick(GamepadStick::Left).AddDpad();
  EXPECT_EQ(move.BindingCount(), 4);

  input.Source().KeyDown(Key::D);
  tw.Step();
  EXPECT_EQ(move.ReadValue(input), Vec2{}) << "disabled actions read zero";
  move.Enable();
  EXPECT_EQ(move.ReadValue(input), (Vec2{1, 0}));

  input.Source().KeyDown(Key::W);
  tw.Step();
  Vec2 diag = move.ReadValue(input);
  // W and D together would add up to (1, 1) with length 1.41; the composite scales that to length
  // 1, about 0.707 on each axis.
  EXPECT_NEAR(diag.Magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(diag.x, diag.y, 1e-6f);

  input.Source().KeyDown(Key::A);  // left and right cancel
  tw.Step();
  EXPECT_EQ(move.ReadValue(input), (Vec2{0, 1}));

  input.Source().KeyUp(Key::A);
  input.Source().KeyUp(Key::D);
  input.Source().KeyUp(Key::W);
  int pad = input.Source().AddDevice(DeviceKind::Gamepad);
  input.Source().GamepadStick(pad, GamepadStick::Left, {0.1f, 0.0f});  // inside the dead zone
  tw.Step();
  EXPECT_EQ(move.ReadValue(input), Vec2{});
  input.Source().GamepadStick(pad, GamepadStick::Left, {0.0f, -0.525f});  // half way
  tw.Step();
  EXPECT_NEAR(move.ReadValue(input).y, -0.5f, 1e-5f);
  // The bindings are not added together: a sum would read (-1, -0.5), but only the longer vector,
  // with length 1 against 0.5, comes through.
  input.Source().KeyDown(Key::LeftArrow);  // full key beats half stick
  tw.Step();
  EXPECT_EQ(move.ReadValue(input), (Vec2{-1, 0}));
}

}  // namespace
}  // namespace eng
