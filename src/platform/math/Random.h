#pragma once
// Seedable pseudo-random source (xoshiro128**). The same seed gives the same sequence on every
// machine. Float ranges include both ends; integer ranges are [min, max).
#include <cstdint>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

class Random {
 public:
  explicit Random(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);

  uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max] (either order).
  float Range(float min, float max);
  // Uniform in [min, max); returns min when max <= min.
  int Range(int min, int max);
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Quat Rotation();

 private:
  uint32_t s_[4] = {1, 2, 3, 4};
};

}  // namespace eng
