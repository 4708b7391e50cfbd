// The screen following the desktop window: the phone's quarter turns (F4) and a window
// reshaped by the player or by the runner.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/Screen.h"
#include "platform/window/WindowScreen.h"

namespace eng {
namespace {

using O = ScreenOrientation;

// Each result is fed into the next turn, so the array fixes the order of the cycle as well as its
// length. AutoRotation names a policy, not a way of holding the phone, so a turn from it settles
// on Portrait.
TEST(WindowScreen, FourQuarterTurnsComeBackToPortrait) {
  O o = O::Portrait;
  const O expected[] = {O::LandscapeLeft, O::PortraitUpsideDown, O::LandscapeRight, O::Portrait};
  for (O next : expected) {
    o = QuarterTurn(o);
    EXPECT_EQ(o, next);
  }
  EXPECT_EQ(QuarterTurn(O::AutoRotation), O::Portrait);
}

// The reference is initialised from tw, so tw has to stay declared first.
struct Fit : ::testing::Test {
  test::TestWorld tw;
  Screen& screen = tw.world.Service<Screen>();
  void SetUp() override { screen.StartIn(O::Portrait, 540, 960); }
};

// 960 is wider than 540 while the phone stands upright, so the fit turns the phone, and the
// screen, not yet fixed to an orientation, goes along.
TEST_F(Fit, AWindowReshapedAcrossTheSquareTurnsTheRotatingScreen) {
  FitScreenToDrawable(screen, {960, 540}, 75);
  EXPECT_EQ(screen.DeviceOrientation(), O::LandscapeLeft);
  EXPECT_EQ(screen.Orientation(), O::LandscapeLeft);
  EXPECT_EQ(screen.width, 960);
  EXPECT_EQ(screen.height, 540);
  EXPECT_EQ(screen.nativeResolution.width, 960);
  EXPECT_EQ(screen.nativeResolution.refreshRate, 75);
  // And back upright.
  FitScreenToDrawable(screen, {600, 1000}, 60);
  EXPECT_EQ(screen.Orientation(), O::Portrait);
  EXPECT_EQ(screen.width, 600);
  EXPECT_EQ(screen.height, 1000);
}

TEST_F(Fit, AResizeTheSameWayUpOnlyTakesTheNewSize) {
  FitScreenToDrawable(screen, {720, 1280}, 60);
  EXPECT_EQ(screen.DeviceOrientation(), O::Portrait);
  EXPECT_EQ(screen.width, 720);
  EXPECT_EQ(screen.height, 1280);
  // A square window is no turn; the portrait screen takes it as it is.
  FitScreenToDrawable(screen, {800, 800}, 60);
  EXPECT_EQ(screen.Orientation(), O::Portrait);
  EXPECT_EQ(screen.width, 800);
}

// Setting Portrait pins the screen: the sideways window still moves the device orientation, but
// the 540 by 960 size must survive it.
TEST_F(Fit, AFixedOrientationKeepsItsSizeForTheWindowToTurnBack) {
  screen.SetOrientation(O::Portrait);
  FitScreenToDrawable(screen, {960, 540}, 60);
  EXPECT_EQ(screen.DeviceOrientation(), O::LandscapeLeft) << "the phone was turned";
  EXPECT_EQ(screen.Orientation(), O::Portrait) << "the screen was not";
  EXPECT_EQ(screen.width, 540);
  EXPECT_EQ(screen.height, 960);
}

// One zero side is enough to ignore the window; {960, 0} would otherwise count as wider than tall
// and turn the screen.
TEST_F(Fit, AMinimisedWindowChangesNothing) {
  FitScreenToDrawable(screen, {0, 0}, 60);
  FitScreenToDrawable(screen, {960, 0}, 60);
  EXPECT_EQ(screen.Orientation(), O::Portrait);
  EXPECT_EQ(screen.width, 540);
  EXPECT_EQ(screen.height, 960);
}

}  // namespace
}  // namespace eng
