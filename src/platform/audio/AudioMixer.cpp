/*
 * Turns the playback state of registered sources into stereo samples once per world frame.
 * OnEndOfFrame converts elapsed real time into a frame count, Render splits it into chunks, and
 * RenderChunk resamples each audible source's voices into one shared buffer, applies listener
 * volume and limiter, and submits the result. Mixing also writes back into the shared
 * AudioPlayback: positions advance, mainActive drops and finished one-shots are removed, which is
 * how a source learns that its sound has ended.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Bounds buffer_ to 8192 floats however long a frame took: 24000 frames become five full chunks
// and one of 3520.
constexpr int kChunkFrames = 4096;

// Adds one voice into the stereo buffer; returns false once a non-looping voice has run past
// the end of its clip.
bool MixVoice(AudioVoice& v, float gain, double step, bool loop, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int clipFrames = clip.Frames();
  if (clipFrames == 0) return false;
  const int channels = clip.Channels();
  const double length = static_cast<double>(clipFrames);
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!loop) return false;
      // Keeps the overshoot so the loop stays in time: with 100 clip frames, position 100.5
      // becomes 0.5, not 0.
      v.position = std::fmod(v.position, length);
    }
    // Linear interpolation: position 10.25 gives three quarters of frame 10 plus a quarter of
    // frame 11. The last frame blends towards frame 0 when looping, otherwise towards silence.
    const int i0 = static_cast<int>(v.position);
    const float frac = static_cast<float>(v.position - i0);
    const int i1 = (i0 + 1 < clipFrames) ? i0 + 1 : (loop ? 0 : clipFrames);  // past the end reads 0
    const float l0 = clip.Sample(i0, 0), l1 = clip.Sample(i1, 0);
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if (channels >= 2) {
      const float r0 = clip.Sample(i0, 1), r1 = clip.Sample(i1, 1);
      right = r0 + (r1 - r0) * frac;
    }
    out[2 * i] += gain * left;
    out[2 * i + 1] += gain * right;
    v.position += step;
  }
  // A voice that ends exactly with this chunk is reported now, not one chunk later.
  if (v.position >= length && !loop) return false;
  return true;
}

}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world), output_(std::make_unique<NullAudioOutput>()) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
  // A null argument installs the null output, so output_ can be dereferenced without a check.
  output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
  pendingFrames_ = 0.0;
}

void AudioMixer::SetListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::Register(const std::shared_ptr<AudioPlayback>& playback) {
  // Play and PlayOneShot register every time; a second entry would mix the source twice and
  // advance it at double speed.
  for (const auto& w : playbacks_)
    if (w.lock() == playback) return;
  playbacks_.push_back(playback);
}

void AudioMixer::OnEndOfFrame() {
  // The fraction is carried so that rounding never drifts from real time: 484.8 due frames render
  // 484, and the next 484.8 render 485.
  pendingFrames_ += static_cast<double>(world_.GetTime().unscaledDeltaTime) * output_->SampleRate();
  const int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  Render(frames);
}

void AudioMixer::Render(int frames) {
  TimeTotal::Scope timed(mixTime_);
  lastPeak_ = 0.0f;
  playbacks_.erase(std::remove_if(playbacks_.begin(), playbacks_.end(),
                                  [](const std::weak_ptr<AudioPlayback>& w) { return w.expired(); }),
                   playbacks_.end());
  while (frames > 0) {
    const int n = std::min(frames, kChunkFrames);
    RenderChunk(n);
    frames -= n;
  }
}

void AudioMixer::RenderChunk(int frames) {
  // Nothing plays and the limiter has settled: the chunk is silence, handed over as such
  // (no buffer to fill, no samples to scan).
  const bool anyAudible = std::any_of(playbacks_.begin(), playbacks_.end(), [](const std::weak_ptr<AudioPlayback>& w) {
    const std::shared_ptr<AudioPlayback> p = w.lock();
    return p && p->Audible();
  });
  // While the gain is below 1, silent chunks still take the full path so that it can recover.
  if (!anyAudible && limiterGain_ == 1.0f) {
    output_->SubmitSilence(frames);
    return;
  }
  buffer_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  const double outRate = output_->SampleRate();
  for (const auto& weak : playbacks_) {
    const std::shared_ptr<AudioPlayback> p = weak.lock();
    if (!p || !p->Audible()) continue;
    // A muted source is mixed at gain 0 rather than skipped, so its position keeps advancing.
    const float baseGain = p->mute ? 0.0f : p->volume;
    if (p->mainActive && p->main.clip) {
      // Clip frames per output frame: a 44100 Hz clip on a 48000 Hz output steps 0.91875 at pitch
      // 1. Pitch 0 holds the position.
      const double step = p->main.clip->Frequency() / outRate * p->pitch;
      if (!MixVoice(p->main, baseGain, step, p->loop, buffer_.data(), frames)) p->mainActive = false;
    } else {
      p->mainActive = false;
    }
    for (AudioVoice& v : p->oneShots) {
      const double step = v.clip->Frequency() / outRate * p->pitch;
      // One-shots ignore the source's loop flag. Resetting the clip only marks a finished voice;
      // erasing it here would invalidate the running iteration.
      if (!MixVoice(v, baseGain * v.volumeScale, step, false, buffer_.data(), frames)) v.clip.reset();
    }
    p->oneShots.erase(
        std::remove_if(p->oneShots.begin(), p->oneShots.end(), [](const AudioVoice& v) { return v.clip == nullptr; }),
        p->oneShots.end());
  }
  // The limiter: a frame louder than the ceiling turns the gain down at once to just reach
  // it; the gain then climbs back to 1 within 0.1 s. Below the ceiling (and with the gain back
  // at 1) samples pass exactly.
  const float recover = 1.0f / (0.1f * static_cast<float>(outRate));
  for (int i = 0; i < frames; ++i) {
    float& l = buffer_[static_cast<size_t>(2 * i)];
    float& r = buffer_[static_cast<size_t>(2 * i + 1)];
    l *= listenerVolume_;
    r *= listenerVolume_;
    const float level = std::max(std::fabs(l), std::fabs(r));
    // Computed from the level before gain: 1.9 sets the gain to 0.5, which gives 0.95.
    if (level * limiterGain_ > kLimiterCeiling) limiterGain_ = kLimiterCeiling / level;
    l = std::clamp(l * limiterGain_, -1.0f, 1.0f);
    r = std::clamp(r * limiterGain_, -1.0f, 1.0f);
    lastPeak_ = std::max(lastPeak_, std::max(std::fabs(l), std::fabs(r)));
    // The min lands on exactly 1, which the equality test of the silence shortcut relies on.
    limiterGain_ = std::min(1.0f, limiterGain_ + recover);
  }
  output_->Submit(buffer_.data(), frames);
}

int AudioMixer::ActiveVoiceCount() const {
  int count = 0;
  for (const auto& weak : playbacks_) {
    const std::shared_ptr<AudioPlayback> p = weak.lock();
    if (!p || p->paused) continue;
    count += (p->mainActive ? 1 : 0) + static_cast<int>(p->oneShots.size());
  }
  return count;
}

}  // namespace eng
