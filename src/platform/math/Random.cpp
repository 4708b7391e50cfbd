/*
 * Turns one 32-bit generator into floats, integers, points and rotations. Each draw goes through
 * NextU32 and advances the shared state s_, so adding or removing a draw changes the results that
 * follow.
 */
#include "platform/math/Random.h"

#include <cmath>

namespace eng {
namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::Seed(uint32_t seed) {
  uint64_t s = seed;
  for (auto& v : s_) v = SplitMix(s);
  // An all-zero state would only ever produce zeros, since shifts, rotations and XORs cannot leave
  // it.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// 24 random bits over 2^24 - 1, so both 0 and 1 are reachable.
float Random::Value() { return static_cast<float>(NextU32() >> 8) / 16777215.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widening to 64 bits first keeps the span from overflowing when min is very negative and max
  // very large.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

Vec2 Random::InsideUnitCircle() {
  // Area grows with the square of the radius, so the square root spreads points evenly instead of
  // crowding the centre.
  float a = Range(0.0f, 2.0f * kPi), r = std::sqrt(Value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vec3 Random::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f), a = Range(0.0f, 2.0f * kPi);
  float r = std::sqrt(std::fmax(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Quat Random::Rotation() { return Quat::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)); }

}  // namespace eng
