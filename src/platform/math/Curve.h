#pragma once
// A curve of keys with tangents, evaluated with cubic Hermite segments. Outside its keys the
// curve is clamped to the first / last value. An empty curve evaluates to 0 and has length 0.
#include <cstddef>
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  // Smooth (zero tangents) from (t0, v0) to (t1, v1).
  static Curve EaseInOut(float t0, float v0, float t1, float v1);
  static Curve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  // Inserts a key keeping the keys sorted by time; returns its index, or -1 when a key already
  // sits at that time. Tangents are 0.
  int AddKey(float time, float value);
  int AddKey(Keyframe key);
  void RemoveKey(int index);
  int Length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  const Keyframe& operator[](int i) const { return keys_[static_cast<size_t>(i)]; }
  // Time of the first / last key (0 when empty).
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
