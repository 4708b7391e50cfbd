/*
 * These tests check how turning the device, a fixed orientation and the per-orientation
 * permissions together decide which way the screen lies. The device's orientation and the screen's
 * are kept apart: a turn always goes through TurnDevice, and the screen follows only if it is free
 * to rotate and the new orientation is allowed. Width, height and safe area change along with the
 * screen.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

using O = ScreenOrientation;

struct ScreenTest : ::testing::Test {
  test::TestWorld tw;
  Screen& screen = tw.world.Service<Screen>();
  // Starting upright at 540 x 960 makes a width of 960 proof that the sides were swapped.
  void SetUp() override { screen.StartIn(O::Portrait, 540, 960); }
};

TEST_F(ScreenTest, TurningThePhoneTurnsTheScreenAndSwapsItsSidesAcrossPortraitAndLandscape) {
  struct Krok {
    O device;
    int w, h;
  };
  // Left to right keeps the size; upside down is portrait again.
  for (Krok k :
       {Krok{O::LandscapeLeft, 960, 540}, Krok{O::LandscapeRight, 960, 540}, Krok{O::PortraitUpsideDown, 540, 960},
        Krok{O::Portrait, 540, 960}, Krok{O::LandscapeLeft, 960, 540}}) {
    // Each turn starts where the previous one ended, so the order of the cases matters; the last
    // leaves the screen in LandscapeLeft for the check after the loop.
    screen.TurnDevice(k.device);
    EXPECT_EQ(screen.Orientation(), k.device);
    EXPECT_EQ(screen.width, k.w) << Screen::OrientationName(k.device);
    EXPECT_EQ(screen.height, k.h);
    EXPECT_EQ(screen.nativeResolution.width, k.w);
  }
  screen.TurnDevice(O::AutoRotation);  // not a way to hold a phone
  EXPECT_EQ(screen.Orientation(), O::LandscapeLeft);
}

TEST_F(ScreenTest, AFixedOrientationHoldsTheScreenUntilTheGameLetsItRotateAgain) {
  screen.SetOrientation(O::LandscapeLeft);  // what a viewer's landscape lock does
  EXPECT_EQ(screen.Orientation(), O::LandscapeLeft);
  EXPECT_EQ(screen.width, 960);
  screen.TurnDevice(O::Portrait);
  EXPECT_EQ(screen.Orientation(), O::LandscapeLeft);
  // The turn is remembered although the screen ignores it, which is what lets the screen catch up
  // once rotation is allowed.
  EXPECT_EQ(screen.DeviceOrientation(), O::Portrait);
  // Rotation allowed again: the screen takes the way the phone is held.
  screen.SetOrientation(O::AutoRotation);
  EXPECT_EQ(screen.Orientation(), O::Portrait);
  EXPECT_EQ(screen.height, 960);
}

TEST_F(ScreenTest, AForbiddenOrientationLeavesTheScreenWhereItIs) {
  screen.autorotateToPortraitUpsideDown = false;
  screen.TurnDevice(O::PortraitUpsideDown);
  EXPECT_EQ(screen.Orientation(), O::Portrait);
  screen.autorotateToLandscapeLeft = false;
  screen.TurnDevice(O::LandscapeLeft);
  EXPECT_EQ(screen.Orientation(), O::Portrait);
  EXPECT_EQ(screen.width, 540);
}

TEST_F(ScreenTest, ATurnForgetsTheSafeAreaOfTheOldOrientation) {
  screen.SetSafeArea(Rect(0, 40, 540, 880));
  screen.TurnDevice(O::LandscapeLeft);
  // The old area was 880 high and could not fit a 540 high screen, so the whole screen becomes the
  // safe area.
  EXPECT_EQ(screen.SafeArea().width, 960);
  EXPECT_EQ(screen.SafeArea().height, 540);
}

TEST(ScreenNamesTest, OrientationNamesReadBack) {
  for (O o : {O::Portrait, O::PortraitUpsideDown, O::LandscapeLeft, O::LandscapeRight}) {
    // Starts at a value outside the list, so a parse that writes nothing cannot pass.
    O back = O::AutoRotation;
    EXPECT_TRUE(Screen::ParseOrientation(Screen::OrientationName(o), back));
    EXPECT_EQ(back, o);
  }
  O unchanged = O::Portrait;
  EXPECT_FALSE(Screen::ParseOrientation("sideways", unchanged));
  EXPECT_EQ(unchanged, O::Portrait);
}

}  // namespace
}  // namespace eng
