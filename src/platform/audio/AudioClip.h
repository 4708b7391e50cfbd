#pragma once
// Sound data: float samples in [-1, 1], interleaved by channel, at a sample rate in Hz. Clips
// are shared assets: sources and settings hold them through AudioClipPtr, and a clip is never
// changed by playing it.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // A clip of frames x channels samples of silence. channels >= 1, frequency > 0.
  AudioClip(std::string name, int frames, int channels, int frequency);
  // Takes the samples (interleaved; their count must be a multiple of channels).
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  // Sample frames (one sample per channel each).
  int Frames() const { return frames_; }
  // Length in seconds.
  float Length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

  const std::vector<float>& Samples() const { return samples_; }
  // The sample of a channel at a frame; 0 outside the clip.
  float Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_) return 0.0f;
    return samples_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
  }
  // Replaces samples from frame offset on (interleaved; clipped to the clip's length).
  void SetData(const std::vector<float>& samples, int offsetFrames);
  // The largest absolute sample value.
  float Peak() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int frames_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace eng
