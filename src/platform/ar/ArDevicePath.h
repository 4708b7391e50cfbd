#pragma once
// A scripted path of the simulated device: timed poses, played back by the AR platform in
// real time (tests, the headless runner and demos drive the phone with it).
#include <vector>

#include "platform/ar/ArTypes.h"

namespace eng {

class ArDevicePath {
 public:
  struct Key {
    float time = 0;  // seconds from the start of the path
    Vec3 position;
    Quat rotation;
  };

  // Keys must come in increasing time; a key at or before the last one is refused (false).
  bool Add(float time, Vec3 position, Quat rotation);
  bool Add(float time, Vec3 position, Vec3 eulerDegrees) { return Add(time, position, Quat::Euler(eulerDegrees)); }
  // A key that looks from position at target (upright).
  bool AddLookAt(float time, Vec3 position, Vec3 target);

  // Repeat the path from its start after its last key.
  bool loop = false;

  bool Empty() const { return keys_.empty(); }
  float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  const std::vector<Key>& Keys() const { return keys_; }
  // Pose at t seconds: position interpolated linearly, rotation spherically; the first key
  // holds before it, the last after it (unless looping). Identity pose for an empty path.
  ArPose Evaluate(double t) const;

  // A sweep across a target: the device stands at eye, looks at target and turns its aim
  // from side to side by swayMetres (sideways at the target) and back every periodSeconds,
  // for duration seconds. Keys every 1/10 of the period. A period or duration that is not a
  // positive finite number, or one that would need more than kMaxSweepKeys keys, gives an
  // empty path.
  static constexpr int kMaxSweepKeys = 1'000'000;
  static ArDevicePath Sweep(Vec3 eye, Vec3 target, float swayMetres, float periodSeconds, float duration);

 private:
  std::vector<Key> keys_;
};

}  // namespace eng
