/*
 * Provides the default silence path, which submits a zeroed buffer, and the null output, which
 * records blocks instead of playing them.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AudioOutput::SubmitSilence(int frames) {
  const std::vector<float> zeros(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
  Submit(zeros.data(), frames);
}

// Must leave the same state as Submit given zeros.
void NullAudioOutput::SubmitSilence(int frames) {
  const size_t n = static_cast<size_t>(std::max(0, frames)) * 2;
  last_.assign(n, 0.0f);
  lastPeak_ = 0.0f;
  if (keepHistory) history_.insert(history_.end(), n, 0.0f);
  framesReceived_ += frames;
}

void NullAudioOutput::Submit(const float* stereo, int frames) {
  const size_t n = static_cast<size_t>(std::max(0, frames)) * 2;
  // Replaces the previous block, so after a render of several chunks only the last one is kept.
  last_.assign(stereo, stereo + n);
  lastPeak_ = 0.0f;
  for (float s : last_) lastPeak_ = std::max(lastPeak_, std::fabs(s));
  if (keepHistory) history_.insert(history_.end(), stereo, stereo + n);
  framesReceived_ += frames;
}

}  // namespace eng
