/*
 * Stores a sound as floats, with the channels of each frame side by side, so frame f starts at
 * sample f * channels. The clip's length is fixed when it is built, either silent or from given
 * samples; SetData only overwrites within it.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(std::max(0, frames)) {
  ENG_ASSERT(channels >= 1 && frequency > 0, "AudioClip: channels and frequency must be positive");
  samples_.assign(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
  ENG_ASSERT(channels >= 1 && frequency > 0, "AudioClip: channels and frequency must be positive");
  ENG_ASSERT(samples_.size() % static_cast<size_t>(channels) == 0, "AudioClip: partial sample frame");
  // The length follows from the samples: 6 samples in 2 channels are 3 frames.
  frames_ = static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
}

void AudioClip::SetData(const std::vector<float>& samples, int offsetFrames) {
  if (offsetFrames < 0 || offsetFrames >= frames_) return;
  const size_t start = static_cast<size_t>(offsetFrames) * static_cast<size_t>(channels_);
  // Samples past the clip's end are dropped; the clip never grows. The offset check above keeps
  // this subtraction from wrapping around.
  const size_t count = std::min(samples.size(), samples_.size() - start);
  std::copy_n(samples.begin(), count, samples_.begin() + static_cast<std::ptrdiff_t>(start));
}

// Largest magnitude over all channels; 0 for an empty clip.
float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace eng
