#pragma once
// The sound card, through SDL2 audio: 32-bit float stereo, queued from the main thread. Opened
// only by the window runner. The queue is kept short (about kMaxQueueSeconds) so sound stays
// close to the picture: when a frame hitch lets it grow past that, the oldest sound is dropped;
// when it runs dry, a little silence is queued first so the next frames do not crackle.
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace eng {

class SdlAudioOutput : public AudioOutput {
 public:
  static constexpr float kMaxQueueSeconds = 0.15f;
  static constexpr float kRefillSeconds = 0.03f;

  // Opens the default playback device; on failure the output is closed (Open() false, Error()
  // says why) and submitted sound is discarded. deviceName empty = the system default.
  explicit SdlAudioOutput(int sampleRate = 48000, const std::string& deviceName = "");
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool Open() const { return device_ != 0; }
  const std::string& Error() const { return error_; }

  int SampleRate() const override { return sampleRate_; }
  void Submit(const float* stereo, int frames) override;
  std::string Name() const override { return "sdl2"; }

 private:
  unsigned device_ = 0;
  int sampleRate_;
  std::string error_;
};

}  // namespace eng
