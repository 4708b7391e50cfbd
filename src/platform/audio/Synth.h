#pragma once
// Procedural clips, so the program ships its own sounds. All are mono at kSynthRate, peak at
// most 1, and deterministic for a given seed.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace eng {

inline constexpr int kSynthRate = 44100;

// A steady engine drone: a fundamental with odd and even harmonics and a slow firing-rate
// flutter, a whole number of periods long so it loops without a click. Pitch it by speed.
AudioClipPtr SynthEngineHum(float fundamentalHz = 55.0f, float seconds = 1.0f);
// A sine tone with a short attack and release (race gate start).
AudioClipPtr SynthBeep(float frequencyHz = 880.0f, float seconds = 0.2f);
// Many short hand-clap noise bursts at random moments, rising and fading (a new record).
AudioClipPtr SynthApplause(float seconds = 2.5f, uint32_t seed = 7);
// A noise burst through a closing low-pass filter with a low thump (a car exploding).
AudioClipPtr SynthExplosion(float seconds = 1.5f, uint32_t seed = 11);
// A few milliseconds of decaying tick (UI navigation).
AudioClipPtr SynthClick(float seconds = 0.03f);

}  // namespace eng
