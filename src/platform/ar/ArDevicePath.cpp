/*
 * Stores timed device poses and interpolates between them, and can generate a path that swings its
 * aim across a target. Both ways of adding keys go through the same time check, which Evaluate
 * relies on.
 */
#include "platform/ar/ArDevicePath.h"

#include <cmath>

namespace eng {

bool ArDevicePath::Add(float time, Vec3 position, Quat rotation) {
  // Strictly rising times keep the division in Evaluate from having a zero divisor.
  if (!keys_.empty() && time <= keys_.back().time) return false;
  keys_.push_back({time, position, rotation.Normalized()});
  return true;
}

bool ArDevicePath::AddLookAt(float time, Vec3 position, Vec3 target) {
  return Add(time, position, Quat::LookRotation(target - position));
}

ArPose ArDevicePath::Evaluate(double t) const {
  if (keys_.empty()) return {};
  double duration = keys_.back().time;
  // With a 4 s path, t = 9 wraps to 1. Exactly t = 4 is not wrapped and gives the last key.
  if (loop && duration > 0 && t > duration) t = std::fmod(t, duration);
  if (t <= keys_.front().time) return {keys_.front().position, keys_.front().rotation};
  if (t >= duration) return {keys_.back().position, keys_.back().rotation};
  // The search needs no bounds check, since t is now below the last key's time. Between keys at 2
  // s and 4 s, t = 2.5 gives u = 0.25.
  size_t i = 1;
  while (keys_[i].time < t) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  float u = static_cast<float>((t - a.time) / (b.time - a.time));
  return {Vec3::Lerp(a.position, b.position, u), Quat::Slerp(a.rotation, b.rotation, u)};
}

ArDevicePath ArDevicePath::Sweep(Vec3 eye, Vec3 target, float swayMetres, float periodSeconds, float duration) {
  ArDevicePath path;
  // Ten keys a period; a period or duration that is not a positive finite number, or that
  // would need more than kMaxSweepKeys keys, gives an empty path rather than an unbounded one.
  if (!(periodSeconds > 0.0f) || !(duration >= 0.0f) || !std::isfinite(periodSeconds) || !std::isfinite(duration) ||
      duration / (periodSeconds / 10.0f) > static_cast<float>(kMaxSweepKeys)) {
    return path;
  }
  Vec3 forward = (target - eye).Normalized();
  Vec3 side = Vec3::Cross(Vec3::Up(), forward).Normalized();
  // Looking straight up or down leaves no sideways direction from the cross product, so a fixed
  // one is used.
  if (side == Vec3::Zero()) side = Vec3::Right();
  float step = periodSeconds / 10.0f;
  // Rounding up covers the whole duration: a 2 s period and 1.5 s duration give steps of 0.2 s,
  // count 8 and nine keys, the last at 1.6 s.
  int count = static_cast<int>(std::ceil(duration / step));
  for (int i = 0; i <= count; ++i) {
    float t = static_cast<float>(i) * step;
    float phase = 2.0f * kPi * t / periodSeconds;
    Vec3 aim = target + side * (swayMetres * std::sin(phase));
    path.AddLookAt(t, eye, aim);
  }
  return path;
}

}  // namespace eng
