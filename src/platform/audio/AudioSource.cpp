/*
 * Controls one source's sound by editing an AudioPlayback that the mixer reads and advances at the
 * end of the frame. Play and PlayOneShot fill in voices and register the state; the mixer holds it
 * weakly, so it disappears with the source. Nothing is rendered here, so a change is heard from
 * the next mix on.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

AudioSource::AudioSource() : playback_(std::make_shared<AudioPlayback>()) {}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), playOnAwake(other.playOnAwake), playback_(std::make_shared<AudioPlayback>()) {
  // Only settings are copied into a fresh state; sharing the pointer would make both sources drive
  // the same voices.
  playback_->volume = other.playback_->volume;
  playback_->pitch = other.playback_->pitch;
  playback_->loop = other.playback_->loop;
  playback_->mute = other.playback_->mute;
}

AudioMixer& AudioSource::Mixer() { return GetWorld().Service<AudioMixer>(); }

void AudioSource::SetVolume(float volume) {
  // NaN needs its own case because std::clamp would return it unchanged and it would spread
  // through the mix.
  playback_->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) { playback_->pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f); }

bool AudioSource::CanPlay(const char* what) {
  if (IsActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource: cannot ") + what + " on a disabled or inactive audio source | " + Name());
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  if (!clip) {
    Log::Warning("AudioSource: Play without a clip | " + Name());
    return;
  }
  // The voice holds its own reference, so assigning a new clip member has no effect on the sound
  // until the next Play.
  playback_->main.clip = clip;
  playback_->main.position = 0.0;
  playback_->mainActive = true;
  playback_->paused = false;
  Mixer().Register(playback_);
}

void AudioSource::Stop() {
  playback_->mainActive = false;
  playback_->main.clip.reset();
  playback_->main.position = 0.0;
  playback_->oneShots.clear();
  playback_->paused = false;
}

void AudioSource::Pause() {
  // An idle source is not paused, since PlayOneShot does not clear the flag and a later one-shot
  // would stay silent.
  if (playback_->mainActive || !playback_->oneShots.empty()) playback_->paused = true;
}

void AudioSource::UnPause() { playback_->paused = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  if (!oneShot) {
    Log::Warning("AudioSource: PlayOneShot without a clip | " + Name());
    return;
  }
  AudioVoice v;
  v.clip = oneShot;
  v.volumeScale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
  playback_->oneShots.push_back(std::move(v));
  Mixer().Register(playback_);
}

float AudioSource::Time() const {
  if (!playback_->mainActive || !playback_->main.clip) return 0.0f;
  // Measured in the clip's own seconds, so at pitch 2 it runs twice as fast as real time.
  return static_cast<float>(playback_->main.position / playback_->main.clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!playback_->mainActive || !playback_->main.clip) return;
  const AudioClip& c = *playback_->main.clip;
  // Seeking to or past the end lands on the clip's length: the next mix then ends the clip, or
  // wraps it to 0 when looping.
  const double frame = std::clamp(static_cast<double>(seconds) * c.Frequency(), 0.0, static_cast<double>(c.Frames()));
  playback_->main.position = frame;
}

void AudioSource::Awake() { Mixer().Register(playback_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
