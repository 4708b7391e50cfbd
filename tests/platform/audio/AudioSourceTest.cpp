#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/audio/AudioMixer.h"

namespace eng {
namespace {

constexpr float kDt = 0.1f;

// A clip of constant level: what the mixer outputs while it plays is exactly level x gains.
AudioClipPtr Level(float level, float seconds, int channels = 1, int rate = 48000) {
  const int frames = static_cast<int>(seconds * rate);
  return std::make_shared<AudioClip>("level", std::vector<float>(static_cast<size_t>(frames * channels), level),
                                     channels, rate);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& MakeSource(AudioClipPtr clip = nullptr) {
    SceneObject& o = tw.Create("Speaker");
    AudioSource& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
  }
  AudioMixer& Mixer() { return tw.world.Service<AudioMixer>(); }

  test::TestWorld tw;
};

TEST_F(AudioSourceTest, ClipStopsPlayingAfterItsLengthInRealTimeEvenAtTimeScaleZero) {
  AudioSource& s = MakeSource(Level(0.5f, 1.0f));
  tw.SetTimeScale(0.0f);
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  tw.Step(9, kDt);  // 0.9 s of real time mixed
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.9f, 1e-3f);
  EXPECT_NEAR(Mixer().LastPeak(), 0.5f, 1e-6f);
  tw.Step(1, kDt);  // the clip's last frame is mixed
  EXPECT_FALSE(s.IsPlaying());
  tw.Step(1, kDt);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(Mixer().LastPeak(), 0.0f);
  EXPECT_EQ(tw.world.GetTime().time, 0.0);  // scaled time never moved
}

TEST_F(AudioSourceTest, OneShotOverlapsThePlayingClipAndLeavesItAlone) {
  AudioClipPtr music = Level(0.2f, 2.0f);
  AudioClipPtr shot = Level(0.3f, 0.3f);
  AudioSource& s = MakeSource(music);
  s.SetLoop(true);
  s.Play();
  tw.Step(1, kDt);
  s.PlayOneShot(shot, 0.5f);
  s.PlayOneShot(shot, 5.0f);  // the factor is clamped to 1
  EXPECT_EQ(s.PlayingOneShots(), 2);
  tw.Step(1, kDt);
  EXPECT_NEAR(Mixer().LastPeak(), 0.2f + 0.3f * 0.5f + 0.3f, 1e-5f);
  EXPECT_EQ(s.clip, music);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.2f, 1e-3f);  // the clip went on under the one-shots
  tw.Step(3, kDt);                     // the one-shots are over, the clip goes on
  EXPECT_EQ(s.PlayingOneShots(), 0);
  EXPECT_NEAR(Mixer().LastPeak(), 0.2f, 1e-6f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneDoesNotCountAsPlayingTheClip) {
  AudioSource& s = MakeSource(Level(0.3f, 1.0f));
  s.PlayOneShot(Level(0.4f, 0.2f));
  EXPECT_FALSE(s.IsPlaying());
  tw.Step(1, kDt);
  EXPECT_NEAR(Mixer().LastPeak(), 0.4f, 1e-6f);
  EXPECT_EQ(s.Time(), 0.0f);
}

TEST_F(AudioSourceTest, StopPauseAndUnPause) {
  AudioSource& s = MakeSource(Level(0.5f, 1.0f));
  s.Play();
  s.PlayOneShot(Level(0.2f, 1.0f));
  tw.Step(2, kDt);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(s.IsPaused());
  tw.Step(5, kDt);
  EXPECT_EQ(Mixer().LastPeak(), 0.0f);
  EXPECT_NEAR(s.Time(), 0.2f, 1e-3f);  // held while paused
  s.UnPause();
  EXPECT_TRUE(s.IsPlaying());
  tw.Step(1, kDt);
  EXPECT_NEAR(Mixer().LastPeak(), 0.7f, 1e-5f);
  EXPECT_NEAR(s.Time(), 0.3f, 1e-3f);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.PlayingOneShots(), 0);
  tw.Step(1, kDt);
  EXPECT_EQ(Mixer().LastPeak(), 0.0f);
  // Play after Stop starts from the beginning.
  s.Play();
  tw.Step(1, kDt);
  EXPECT_NEAR(s.Time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, VolumePitchLoopAndListenerVolume) {
  AudioSource& s = MakeSource(Level(0.8f, 1.0f, 2, 24000));  // stereo at half the output rate
  s.SetVolume(1.7f);
  EXPECT_EQ(s.Volume(), 1.0f);
  s.SetVolume(-1.0f);
  EXPECT_EQ(s.Volume(), 0.0f);
  s.SetVolume(0.5f);
  s.SetPitch(2.0f);
  s.Play();
  tw.Step(4, kDt);
  EXPECT_NEAR(Mixer().LastPeak(), 0.4f, 1e-5f);
  EXPECT_TRUE(s.IsPlaying());
  tw.Step(1, kDt);  // at pitch 2 the 1 s clip is over after 0.5 s
  EXPECT_FALSE(s.IsPlaying());

  s.SetLoop(true);
  s.Play();
  tw.Step(20, kDt);
  EXPECT_TRUE(s.IsPlaying());
  Mixer().SetListenerVolume(0.5f);
  tw.Step(1, kDt);
  EXPECT_NEAR(Mixer().LastPeak(), 0.2f, 1e-5f);
  s.SetMute(true);
  tw.Step(1, kDt);
  EXPECT_EQ(Mixer().LastPeak(), 0.0f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceIsSilentAndRefusesToPlay) {
  AudioSource& s = MakeSource(Level(0.5f, 5.0f));
  s.Play();
  tw.Step(1, kDt);
  s.SetEnabled(false);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(tw.log.Contains("cannot play"));
  tw.Step(1, kDt);
  EXPECT_EQ(Mixer().LastPeak(), 0.0f);
  // Enabling with playOnAwake plays the clip again.
  s.playOnAwake = true;
  s.SetEnabled(true);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilentAndCopiesStartSilent) {
  AudioSource& s = MakeSource(Level(0.5f, 5.0f));
  s.SetVolume(0.6f);
  s.Play();
  AudioSource& copy = tw.world.Instantiate(s);
  EXPECT_FALSE(copy.IsPlaying());
  EXPECT_EQ(copy.Volume(), 0.6f);
  EXPECT_EQ(copy.clip, s.clip);
  tw.Step(1, kDt);
  EXPECT_NEAR(Mixer().LastPeak(), 0.3f, 1e-5f);
  tw.world.Destroy(&s.Owner());
  tw.Step(2, kDt);
  EXPECT_EQ(Mixer().LastPeak(), 0.0f);
  EXPECT_EQ(Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, NullOutputReceivesExactlyTheRealTimeThatPassed) {
  AudioSource& s = MakeSource(Level(0.5f, 10.0f));
  s.Play();
  tw.SetTimeScale(3.0f);
  tw.Step(60, 1.0f / 60.0f);
  NullAudioOutput* out = Mixer().NullOutput();
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(static_cast<double>(out->FramesReceived()), 48000.0, 1.0);
  EXPECT_NEAR(out->LastPeak(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, LoudMixIsLimitedUnderFullScaleAndRecoversAfterwards) {
  AudioSource& a = MakeSource(Level(0.7f, 0.3f));
  AudioSource& b = MakeSource(Level(0.7f, 0.3f));
  AudioSource& quiet = MakeSource(Level(0.5f, 5.0f));
  quiet.SetVolume(0.2f);
  a.Play();
  b.Play();
  quiet.Play();
  tw.Step(1, kDt);  // 0.7 + 0.7 + 0.1 would clip
  EXPECT_LE(Mixer().LastPeak(), AudioMixer::kLimiterCeiling + 1e-6f);
  EXPECT_GT(Mixer().LastPeak(), 0.9f) << "turned down to the ceiling, not below";
  tw.Step(5, kDt);  // the loud pair is over; 0.3 s later the quiet one is exact again
  EXPECT_NEAR(Mixer().LastPeak(), 0.1f, 1e-6f);
}

// Frames in which nothing plays reach the output as silence: counted, peak 0, and what a
// recording of the output holds is zeros, exactly as if they had been mixed.
TEST_F(AudioSourceTest, SilentFramesReachTheOutputAsSilence) {
  AudioSource& a = MakeSource(Level(0.5f, 0.05f));
  MakeSource(Level(0.5f, 1.0f));  // a source that exists but does not play
  NullAudioOutput& out = *Mixer().NullOutput();
  out.keepHistory = true;
  a.Play();
  tw.Step(1, kDt);  // 0.05 s of sound, then silence
  tw.Step(3, kDt);
  EXPECT_EQ(out.FramesReceived(), 4 * 4800);
  EXPECT_FLOAT_EQ(out.LastPeak(), 0.0f);
  EXPECT_FLOAT_EQ(Mixer().LastPeak(), 0.0f);
  ASSERT_EQ(out.History().size(), 2u * 4 * 4800u);
  EXPECT_FLOAT_EQ(out.History()[0], 0.5f);
  EXPECT_FLOAT_EQ(out.History()[2 * 2400 + 10], 0.0f);
  EXPECT_FLOAT_EQ(out.History().back(), 0.0f);
  a.Play();
  tw.Step(1, kDt);
  EXPECT_FLOAT_EQ(Mixer().LastPeak(), 0.5f) << "sound after silence is mixed as before";
}

}  // namespace
}  // namespace eng
