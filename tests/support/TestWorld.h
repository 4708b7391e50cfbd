#pragma once
// The shared test fixture: a world with a fake clock, a captured log and hooks for scripted
// input. A test builds a little scene, steps frames and asserts.
//
// An error line on the log fails the test, unless the test expected it: it declared it with
// ExpectErrorLog(fragment) (before or after the line is written), or it checked it through
// log.Contains / log.Count / log.ErrorCount. The check runs when the TestWorld goes, after
// the world's teardown, so lines written by OnDestroy count too.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace eng::test {

class TestWorld {
 public:
  explicit TestWorld(uint32_t seed = 1) : world(seed) {}

  // Runs before every frame (scripted input, camera paths): receives the frame number that is
  // about to run (1 for the first frame).
  std::vector<std::function<void(int64_t frame)>> beforeFrame;

  // Steps frames of dt real seconds each (scaled by the world's time scale).
  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
      for (auto& hook : beforeFrame) hook(world.GetTime().frameCount + 1);
      world.Step(dt);
    }
  }
  // Steps whole frames until at least seconds of real time have passed.
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames < 1 ? 1 : frames, dt);
  }
  // Creates an object outside any batch: its components wake as they are added.
  SceneObject& Create(std::string name, SceneObject* parent = nullptr) {
    return world.CreateObject(std::move(name), parent);
  }
  void SetTimeScale(float scale) { world.GetTime().timeScale = scale; }

  // Declares error lines containing fragment as expected (any number of them).
  void ExpectErrorLog(std::string fragment) { expectedErrors_.push_back(std::move(fragment)); }

  LogCapture log;  // declared before world so it outlives the world's teardown lines

 private:
  // Fails the running test on an unexpected error line; destroyed after the world.
  struct ErrorCheck {
    TestWorld& owner;
    ~ErrorCheck();
  };
  std::vector<std::string> expectedErrors_;
  ErrorCheck errorCheck_{*this};

 public:
  World world;
};

}  // namespace eng::test
