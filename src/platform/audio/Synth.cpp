#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace eng {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small deterministic noise source (xorshift32), independent of the global random stream so
// making a sound never shifts the game's random sequence.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }
  float Unit() { return 0.5f * (Next() + 1.0f); }

 private:
  uint32_t state_;
};

int FramesFor(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * kSynthRate))); }

// Scales the samples so the loudest one reaches peak.
void Normalise(std::vector<float>& s, float peak) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0.0f) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

AudioClipPtr Make(const char* name, std::vector<float> samples) {
  return std::make_shared<AudioClip>(name, std::move(samples), 1, kSynthRate);
}

}  // namespace

AudioClipPtr SynthEngineHum(float fundamentalHz, float seconds) {
  fundamentalHz = std::max(1.0f, fundamentalHz);
  // A whole, even number of periods (the flutter runs at half the fundamental) so the loop
  // point is seamless; the tone is tuned a hair to fit the rounded frame count.
  const float periods = std::max(2.0f, 2.0f * std::round(seconds * fundamentalHz * 0.5f));
  const int frames = std::max(1, static_cast<int>(std::lround(periods / fundamentalHz * kSynthRate)));
  const float f = periods / static_cast<float>(frames);  // cycles per sample
  std::vector<float> s(static_cast<size_t>(frames));
  const float amps[] = {1.0f, 0.6f, 0.45f, 0.25f, 0.18f, 0.1f};
  for (int i = 0; i < frames; ++i) {
    const float phase = kTwoPi * f * static_cast<float>(i);
    float v = 0.0f;
    for (int h = 0; h < 6; ++h) v += amps[h] * std::sin(phase * static_cast<float>(h + 1));
    // Cylinder firing: a flutter at half the fundamental keeps the drone from sounding pure.
    v *= 0.85f + 0.15f * std::sin(phase * 0.5f);
    s[static_cast<size_t>(i)] = v;
  }
  Normalise(s, 0.8f);
  return Make("EngineHum", std::move(s));
}

AudioClipPtr SynthBeep(float frequencyHz, float seconds) {
  const int frames = FramesFor(seconds);
  const int ramp = std::min(frames / 4, static_cast<int>(0.005f * kSynthRate));
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    float env = 1.0f;
    if (ramp > 0 && i < ramp) env = static_cast<float>(i) / ramp;
    if (ramp > 0 && frames - 1 - i < ramp) env = std::min(env, static_cast<float>(frames - 1 - i) / ramp);
    s[static_cast<size_t>(i)] = 0.7f * env * std::sin(kTwoPi * frequencyHz * static_cast<float>(i) / kSynthRate);
  }
  return Make("Beep", std::move(s));
}

AudioClipPtr SynthApplause(float seconds, uint32_t seed) {
  const int frames = FramesFor(seconds);
  std::vector<float> s(static_cast<size_t>(frames), 0.0f);
  Noise noise(seed);
  const int clapFrames = static_cast<int>(0.012f * kSynthRate);
  const int claps = static_cast<int>(seconds * 60.0f);  // about sixty claps a second in all
  for (int c = 0; c < claps; ++c) {
    const int start = static_cast<int>(noise.Unit() * static_cast<float>(std::max(1, frames - clapFrames)));
    const float gain = 0.3f + 0.7f * noise.Unit();
    // A clap: band-limited noise with a fast exponential decay.
    float prev = 0.0f;
    for (int i = 0; i < clapFrames && start + i < frames; ++i) {
      const float white = noise.Next();
      const float band = white - prev;  // a first difference tilts the noise towards the highs
      prev = white;
      s[static_cast<size_t>(start + i)] += gain * band * std::exp(-static_cast<float>(i) / (0.003f * kSynthRate));
    }
  }
  // The crowd swells in and dies away.
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    s[static_cast<size_t>(i)] *= std::min(1.0f, t * 8.0f) * std::min(1.0f, (1.0f - t) * 3.0f);
  }
  Normalise(s, 0.7f);
  return Make("Applause", std::move(s));
}

AudioClipPtr SynthExplosion(float seconds, uint32_t seed) {
  const int frames = FramesFor(seconds);
  std::vector<float> s(static_cast<size_t>(frames));
  Noise noise(seed);
  float low = 0.0f;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kSynthRate;
    // The filter closes as the blast dies away: bright crack first, rumble after.
    const float cutoff = 0.35f * std::exp(-t * 4.0f) + 0.01f;
    low += cutoff * (noise.Next() - low);
    const float thump = std::sin(kTwoPi * (60.0f - 30.0f * std::min(1.0f, t)) * t) * std::exp(-t * 6.0f);
    const float env = std::min(1.0f, t / 0.004f) * std::exp(-t * 2.5f);
    s[static_cast<size_t>(i)] = env * (3.0f * low + 0.8f * thump);
  }
  Normalise(s, 0.9f);
  return Make("Explosion", std::move(s));
}

AudioClipPtr SynthClick(float seconds) {
  const int frames = FramesFor(seconds);
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kSynthRate;
    s[static_cast<size_t>(i)] = std::sin(kTwoPi * 2000.0f * t) * std::exp(-t / 0.004f);
  }
  Normalise(s, 0.6f);
  return Make("Click", std::move(s));
}

}  // namespace eng
