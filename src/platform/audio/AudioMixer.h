#pragma once
// The mixer: a world service that, at the end of every frame, renders what every playing
// source sounds like over the frame's real (unscaled) duration and hands it to the output.
// Playback time therefore follows real time: a time scale of 0 does not stop sound, and a clip
// of length L is over once L real seconds of frames have been mixed. All of this runs on the
// main thread; only the SDL output's device thread reads the queue the output fills.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/TimeTotal.h"
#include "platform/core/World.h"

namespace eng {

// One sound being played: a clip and where in it playback is (in the clip's own frames).
struct AudioVoice {
  AudioClipPtr clip;
  double position = 0.0;
  float volumeScale = 1.0f;  // one-shots: the factor given to PlayOneShot
};

// The sound state of one audio source, shared between the source (which owns it) and the
// mixer (which holds it weakly and forgets it once the source is gone).
struct AudioPlayback {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate factor, 0..3
  bool loop = false;
  bool mute = false;
  bool paused = false;
  bool mainActive = false;  // the source's own clip is playing (or paused)
  AudioVoice main;
  std::vector<AudioVoice> oneShots;

  bool Audible() const { return !paused && (mainActive || !oneShots.empty()); }
};

class AudioMixer : public WorldService {
 public:
  explicit AudioMixer(World& world);
  ~AudioMixer() override;

  // Runs after every other service's end-of-frame hook.
  int Order() const override { return 1000; }
  void OnEndOfFrame() override;

  // The mixer owns its output; it starts with a NullAudioOutput at 48 kHz. The window runner
  // installs an SdlAudioOutput.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& Output() { return *output_; }
  // The output as a null output (nullptr when another output is installed).
  NullAudioOutput* NullOutput() { return dynamic_cast<NullAudioOutput*>(output_.get()); }

  // The listener's master volume, clamped to 0..1 (the global listener volume).
  void SetListenerVolume(float volume);
  float ListenerVolume() const { return listenerVolume_; }

  void Register(const std::shared_ptr<AudioPlayback>& playback);

  // Renders frames of output now, advancing every playing voice (OnEndOfFrame calls this with
  // the frame's real duration). Exposed for tools and benchmarks.
  void Render(int frames);

  // The output never goes above this level: a limiter at the end of the mix turns the whole
  // mix down for a moment where the sources add up to more (music, engine and effects at once)
  // instead of clipping them. Mixes that stay below it pass unchanged.
  static constexpr float kLimiterCeiling = 0.95f;

  // The largest absolute sample value mixed during the last rendered frame (after the
  // listener volume and the limiter); 0 for a silent frame.
  float LastPeak() const { return lastPeak_; }
  // Voices (main clips and one-shots) of sources that are audible now.
  int ActiveVoiceCount() const;
  // Time spent mixing (benchmarks' cost split).
  const TimeTotal& MixTime() const { return mixTime_; }

 private:
  void RenderChunk(int frames);

  World& world_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<std::weak_ptr<AudioPlayback>> playbacks_;
  std::vector<float> buffer_;
  double pendingFrames_ = 0.0;  // the fraction of a frame not yet rendered
  float listenerVolume_ = 1.0f;
  float lastPeak_ = 0.0f;
  float limiterGain_ = 1.0f;
  TimeTotal mixTime_;
};

}  // namespace eng
