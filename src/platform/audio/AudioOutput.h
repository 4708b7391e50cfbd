#pragma once
// Where the mixer's sound goes. The mixer renders interleaved stereo float frames on the main
// thread once per world frame and hands them to its output. Two outputs exist: the null output
// (headless runner and tests; it keeps what would have been heard) and the SDL2 device output
// (window runner only, SdlAudioOutput.h).
#include <string>
#include <vector>

namespace eng {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Frames per second the mixer must render at.
  virtual int SampleRate() const = 0;
  // frames interleaved stereo frames (2 * frames floats in [-1, 1]).
  virtual void Submit(const float* stereo, int frames) = 0;
  // frames of silence: what Submit of that many zero frames does, without the zeros having to
  // be written first (the mixer's path while nothing plays).
  virtual void SubmitSilence(int frames);
  virtual std::string Name() const = 0;
};

// Plays nothing; remembers the last block it was given and counts what it received.
class NullAudioOutput : public AudioOutput {
 public:
  explicit NullAudioOutput(int sampleRate = 48000) : sampleRate_(sampleRate) {}
  int SampleRate() const override { return sampleRate_; }
  void Submit(const float* stereo, int frames) override;
  void SubmitSilence(int frames) override;
  std::string Name() const override { return "null"; }

  // The samples of the last Submit (interleaved stereo).
  const std::vector<float>& LastBlock() const { return last_; }
  // The largest absolute sample of the last Submit.
  float LastPeak() const { return lastPeak_; }
  long long FramesReceived() const { return framesReceived_; }
  // When on, every submitted sample is also appended to History() (for tests and recordings).
  bool keepHistory = false;
  const std::vector<float>& History() const { return history_; }

 private:
  int sampleRate_;
  std::vector<float> last_;
  std::vector<float> history_;
  float lastPeak_ = 0.0f;
  long long framesReceived_ = 0;
};

}  // namespace eng
