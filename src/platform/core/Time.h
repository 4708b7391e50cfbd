#pragma once
// Frame time. Scaled time stops at time scale 0; unscaled (real) time always runs.
#include <cstdint>

namespace eng {

struct Time {
  // Scaled duration of this frame (the fixed step while FixedUpdate runs).
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  // Scaled seconds since the world started.
  double time = 0;
  // Real seconds since the world started.
  double unscaledTime = 0;
  double fixedTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  // Scaled frame time is clamped to this before the time scale applies (limits fixed steps).
  float maximumDeltaTime = 1.0f / 3.0f;
  // Frames started so far: 1 during the first frame.
  int64_t frameCount = 0;
  bool inFixedTimeStep = false;

  double RealtimeSinceStartup() const { return unscaledTime; }
};

}  // namespace eng
