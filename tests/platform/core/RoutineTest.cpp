// Routine waits and stop rules.
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace eng;

namespace {

// Steps coroutines frame by frame and compares a log of what ran and when. Waiter's coroutines
// wait on time, a condition, a frame or each other, and push entries such as "real@5", where the
// number is the frame count at that moment. StartRoutine runs a coroutine straight away up to its
// first wait that is not yet over; from then on the world's Step resumes it. Fixture gives each
// test a new world with one object and one Waiter.
class Waiter : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;
  RoutineHandle self;

  Routine Scaled(float s) {
    co_await WaitSeconds{s};
    log.push_back("scaled@" + std::to_string(GetWorld().GetTime().frameCount));
  }
  Routine Real(float s) {
    co_await WaitRealtime{s};
    log.push_back("real@" + std::to_string(GetWorld().GetTime().frameCount));
  }
  Routine UntilFlag() {
    // The lambda captures the component and not the flag's value, so each test of the condition
    // sees the current flag.
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("until@" + std::to_string(GetWorld().GetTime().frameCount));
  }
  // The name is taken by value because the coroutine lives on after the call; a reference to a
  // temporary string would dangle after the first wait.
  Routine Forever(std::string name) {
    for (;;) {
      log.push_back(name + "@" + std::to_string(GetWorld().GetTime().frameCount));
      co_await NextFrame{};
    }
  }
  Routine StopsEverything() {
    log.push_back("before-stop");
    // Stops this coroutine as well, but the step in progress runs on to its next co_await, so
    // "rest-of-step" is logged and "never" is not.
    StopAllRoutines();
    log.push_back("rest-of-step");
    co_await NextFrame{};
    log.push_back("never");
  }
  Routine Parent() {
    // The parent goes on in the same frame in which the child ends: both log frame 1.
    co_await Child();
    log.push_back("parent-after-child@" + std::to_string(GetWorld().GetTime().frameCount));
  }
  Routine Child() {
    co_await NextFrame{};
    log.push_back("child-done@" + std::to_string(GetWorld().GetTime().frameCount));
  }
  Routine Ends() { co_return; }
  Routine EveryEndOfFrame(std::string name, int times) {
    for (int i = 0; i < times; ++i) {
      co_await EndOfFrame{};
      log.push_back(name + "@" + std::to_string(GetWorld().GetTime().frameCount));
      // Started at the end of a frame, its first end-of-frame wait is the next frame's.
      if (i == 0 && name == "eof") StartRoutine(EveryEndOfFrame("late", 1));
    }
  }
};

// Members are initialised in the order they are declared, so t must come before o, and o before w.
struct Fixture {
  test::TestWorld t;
  SceneObject& o = t.Create("o");
  Waiter& w = o.AddComponent<Waiter>();
};

}  // namespace

TEST(Routine, ScaledWaitFreezesAtTimeScaleZeroWhileRealTimeRuns) {
  Fixture f;
  f.w.StartRoutine(f.w.Scaled(0.5f));
  f.w.StartRoutine(f.w.Real(0.5f));
  f.t.SetTimeScale(0);
  f.t.Step(60, 0.1f);  // 6 s of real time, no game time
  // Real time reaches 0.5 s in the fifth frame of 0.1 s, while the scaled wait has gained nothing.
  EXPECT_EQ(f.w.log, (std::vector<std::string>{"real@5"}));
  f.t.SetTimeScale(1);
  f.t.Step(5, 0.1f);
  // The 60 frozen frames add no game time, then 5 frames of 0.1 s make up the 0.5 s, which gives
  // frame 65.
  EXPECT_EQ(f.w.log.back(), "scaled@65");
}

TEST(Routine, ZeroSecondWaitStillYieldsOneFrame) {
  Fixture f;
  f.t.Step();
  f.w.StartRoutine(f.w.Scaled(0));
  EXPECT_TRUE(f.w.log.empty());
  f.t.Step();
  EXPECT_EQ(f.w.log, (std::vector<std::string>{"scaled@2"}));
}

TEST(Routine, ConditionAlreadyMetGoesOnAtOnceOtherwiseTestedEachFrame) {
  Fixture f;
  f.w.flag = true;
  f.w.StartRoutine(f.w.UntilFlag());
  EXPECT_EQ(f.w.log, (std::vector<std::string>{"until@0"}));
  f.w.flag = false;
  RoutineHandle h = f.w.StartRoutine(f.w.UntilFlag());
  EXPECT_EQ(h.Status(), RoutineStatus::WaitingCondition);
  // The condition is tested and found false in frames 1 to 3, so setting the flag now ends the
  // wait in frame 4.
  f.t.Step(3);
  f.w.flag = true;
  f.t.Step();
  EXPECT_EQ(f.w.log.back(), "until@4");
  EXPECT_EQ(h.Status(), RoutineStatus::Finished);
}

TEST(Routine, StopByHandleAndStopAllFromInside) {
  Fixture f;
  RoutineHandle a = f.w.StartRoutine(f.w.Forever("a"));
  f.t.Step();
  a.Stop();
  EXPECT_EQ(a.Status(), RoutineStatus::Stopped);
  f.t.Step(2);
  EXPECT_EQ(f.w.log, (std::vector<std::string>{"a@0", "a@1"}));

  f.w.log.clear();
  f.w.StartRoutine(f.w.Forever("b"));
  f.w.StartRoutine(f.w.StopsEverything());
  f.t.Step(2);
  // Three frames have passed when b starts, hence "b@3". It is stopped before it can resume, so
  // the two further Steps add nothing.
  EXPECT_EQ(f.w.log, (std::vector<std::string>{"b@3", "before-stop", "rest-of-step"}));
}

TEST(Routine, EndedByDeactivationAndDestroyButNotByDisabling) {
  Fixture f;
  f.w.StartRoutine(f.w.Forever("x"));
  f.w.SetEnabled(false);
  f.t.Step(2);
  // One entry from the start and one from each of two frames: x@0, x@1, x@2.
  EXPECT_EQ(f.w.log.size(), 3u) << "disabling the component keeps its routines";
  f.o.SetActive(false);
  f.t.Step(2);
  EXPECT_EQ(f.w.log.size(), 3u);
  f.o.SetActive(true);
  f.t.Step();
  EXPECT_EQ(f.w.log.size(), 3u) << "a stopped routine never resumes";

  auto& other = f.t.Create("other");
  auto& w2 = other.AddComponent<Waiter>();
  RoutineHandle h = w2.StartRoutine(w2.Forever("y"));
  f.t.world.Destroy(&other);
  EXPECT_TRUE(h.IsRunning()) << "destroy is carried out at the end of the frame";
  f.t.Step(2);
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, AwaitingAnotherRoutineAndStartingOnInactiveObject) {
  Fixture f;
  f.w.StartRoutine(f.w.Parent());
  f.t.Step(2);
  ASSERT_EQ(f.w.log.size(), 2u);
  EXPECT_EQ(f.w.log[0], "child-done@1");
  EXPECT_EQ(f.w.log[1], "parent-after-child@1");

  f.o.SetActive(false);
  // Starting on an inactive object yields a handle that is not running and logs a message instead
  // of running the body.
  RoutineHandle h = f.w.StartRoutine(f.w.Forever("z"));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(f.t.log.Contains("inactive"));
}

TEST(Routine, StopAllReachesEveryRoutineOfAComponentThatStartedMany) {
  Fixture f;
  std::vector<RoutineHandle> waiting;
  for (int i = 0; i < 150; ++i) {
    f.w.StartRoutine(f.w.Ends());  // ended at once: dropped from the component's list on the way
    waiting.push_back(f.w.StartRoutine(f.w.Forever("w" + std::to_string(i))));
  }
  f.t.Step();
  f.w.StopAllRoutines();
  for (const RoutineHandle& h : waiting) EXPECT_EQ(h.Status(), RoutineStatus::Stopped);
  // Stopped routines still count until a pass has run, so this Step is needed before Count can be
  // 0.
  f.t.Step();
  EXPECT_EQ(f.t.world.Routines().Count(), 0) << "every ended routine is let go at the end of the pass";
}

TEST(Routine, EndOfFrameWaitsResumeOncePerFrame) {
  Fixture f;
  f.w.StartRoutine(f.w.EveryEndOfFrame("eof", 3));
  f.t.Step(4);
  // "late" is started during the end of frame 1, so it first resumes in frame 2, behind "eof",
  // which was already waiting.
  EXPECT_EQ(f.w.log, (std::vector<std::string>{"eof@1", "eof@2", "late@2", "eof@3"}));
  EXPECT_EQ(f.t.world.Routines().Count(), 0);
}
