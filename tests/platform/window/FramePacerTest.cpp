#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

// A clock the test moves: the loop's work and every sleep (which wakes `overshoot` late).
struct FakeTime {
  double now = 0;
  double overshoot = 0;
  int sleeps = 0;
  FramePacer Pacer(double period, double maxLag = 4) {
    return FramePacer(
        period, [this] { return now; },
        [this](double s) {
          ++sleeps;
          now += s + overshoot;
        },
        maxLag);
  }
};

// Runs frames of the given work (seconds each) through the pacer; the last Wait is the start
// of the frame after them.
void RunFrames(FakeTime& t, FramePacer& pacer, int frames, double work) {
  for (int i = 0; i < frames; ++i) {
    pacer.Wait();
    t.now += work;
  }
  pacer.Wait();  // the end of the last frame
}

TEST(FramePacerTest, SleepOvershootIsPaidBackByTheNextWait) {
  // Each sleep wakes 0.4 ms late. Restarting the clock after every sleep would lose the 0.4 ms
  // every frame (about 58.6 frames a second); deadlines keep 60.
  FakeTime t;
  t.overshoot = 0.0004;
  FramePacer pacer = t.Pacer(1.0 / 60.0);
  RunFrames(t, pacer, 600, 0.005);
  EXPECT_EQ(pacer.Figures().frames, 600);
  EXPECT_NEAR(pacer.Figures().Fps(), 60.0, 0.05);
  EXPECT_NEAR(pacer.Figures().BusyFps(), 200.0, 0.5);  // 5 ms of work a frame
  EXPECT_NEAR(pacer.Figures().slowestFrame, 0.005, 1e-9);
}

TEST(FramePacerTest, FramesSlowerThanThePeriodRunBackToBack) {
  FakeTime t;
  FramePacer pacer = t.Pacer(1.0 / 60.0);
  RunFrames(t, pacer, 100, 0.025);
  EXPECT_EQ(t.sleeps, 0);
  EXPECT_NEAR(pacer.Figures().Fps(), 40.0, 1e-6);
}

TEST(FramePacerTest, OneSlowFrameIsCaughtUpWithinTheLagAndAHitchIsNot) {
  const double period = 0.01;
  {
    // 25 ms of work once (1.5 periods late): the next frames wait less until the schedule is met.
    FakeTime t;
    FramePacer pacer = t.Pacer(period);
    RunFrames(t, pacer, 10, 0.002);
    t.now += 0.025;
    RunFrames(t, pacer, 19, 0.002);
    EXPECT_EQ(pacer.Figures().frames, 30);
    EXPECT_NEAR(pacer.Figures().seconds, 30 * period, 1e-9);
  }
  {
    // A 200 ms hitch (20 periods): no burst of 20 frames afterwards; the schedule starts again.
    FakeTime t;
    FramePacer pacer = t.Pacer(period);
    RunFrames(t, pacer, 10, 0.002);
    t.now += 0.2;
    const int sleepsBefore = t.sleeps;
    RunFrames(t, pacer, 5, 0.002);
    EXPECT_EQ(t.sleeps - sleepsBefore, 5);  // every frame after the hitch waits for its turn
    EXPECT_NEAR(pacer.Figures().seconds, 10 * period + 0.2 + 5 * period, 1e-9);
  }
}

TEST(FramePacerTest, PeriodZeroNeverSleepsButCounts) {
  FakeTime t;
  FramePacer pacer = t.Pacer(0);
  RunFrames(t, pacer, 50, 0.004);
  EXPECT_EQ(t.sleeps, 0);
  EXPECT_EQ(pacer.Figures().frames, 50);
  EXPECT_NEAR(pacer.Figures().Fps(), 250.0, 1e-6);
}

}  // namespace
}  // namespace eng
