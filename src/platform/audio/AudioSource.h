#pragma once
// A sound emitter on a scene object. It plays its own clip (Play, Stop, Pause, UnPause, loop,
// volume, pitch) and any number of overlapping one-shots (PlayOneShot) that leave the clip
// setting alone. Playback advances with real time in the world's mixer (AudioMixer.h), so a
// time scale of 0 does not stop it.
//
// IsPlaying() is about the source's own clip: true from Play until the clip has played to its
// end (never, when looping), false after Stop and while paused. One-shots are counted by
// PlayingOneShots(). Stop and Pause act on the clip and the one-shots alike.
//
// Disabling the component (or deactivating its object) stops everything it plays; enabling it
// again plays the clip when playOnAwake is set. Playing while disabled logs a warning and does
// nothing.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioSource();
  // Copies the settings (clip, volume, pitch, loop, mute, playOnAwake); the copy is silent.
  AudioSource(const AudioSource& other);

  AudioClipPtr clip;
  bool playOnAwake = true;

  // 0..1; values outside are clamped.
  void SetVolume(float volume);
  float Volume() const { return playback_->volume; }
  // Playback rate factor (1 = as recorded, 2 = an octave up); clamped to 0..3.
  void SetPitch(float pitch);
  float Pitch() const { return playback_->pitch; }
  void SetLoop(bool loop) { playback_->loop = loop; }
  bool Loop() const { return playback_->loop; }
  void SetMute(bool mute) { playback_->mute = mute; }
  bool Mute() const { return playback_->mute; }

  // Starts the clip from its beginning (restarting it when it plays); one-shots go on.
  void Play();
  // Ends the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays, at volume x volumeScale (clamped to 0..1); the
  // source's clip setting is untouched. A null clip logs a warning.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

  bool IsPlaying() const { return playback_->mainActive && !playback_->paused; }
  bool IsPaused() const { return playback_->paused; }
  int PlayingOneShots() const { return static_cast<int>(playback_->oneShots.size()); }
  // Seconds into the clip (0 when nothing plays); setting it seeks within the clip.
  float Time() const;
  void SetTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* what);
  AudioMixer& Mixer();

  std::shared_ptr<AudioPlayback> playback_;
};

}  // namespace eng
