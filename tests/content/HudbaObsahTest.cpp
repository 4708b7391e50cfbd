// The game's music content: the collections, the tracks' shape and levels, and the music
// following the scenes of a real run.
#include <algorithm>
#include <cmath>

#include "MenuWorld.h"
#include "audio/HudbaManager.h"
#include "audio/HudbaSpoustec.h"
#include "content/HudbaSkladby.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"

using namespace tabletop;
using tabletop::test::MenuWorld;

namespace {

TEST(HudbaObsah, TwoMenuTracksAndThreeSandboxTracksOfHalfAMinuteToTwo) {
  const auto& hudba = content::HerniHudba();
  ASSERT_EQ(hudba.size(), 2u);
  EXPECT_EQ(hudba[0].nazev, content::kKolekceMenu);
  EXPECT_EQ(hudba[0].seznamSkladeb.size(), 2u);
  EXPECT_EQ(hudba[1].nazev, content::kKolekceSandbox);
  EXPECT_EQ(hudba[1].seznamSkladeb.size(), 3u);
  for (const auto& k : hudba) {
    for (const eng::AudioClipPtr& klip : k.seznamSkladeb) {
      ASSERT_NE(klip, nullptr);
      EXPECT_GE(klip->Length(), 30.0f) << klip->Name();
      EXPECT_LE(klip->Length(), 120.0f) << klip->Name();
      EXPECT_EQ(klip->Channels(), 2);
      EXPECT_NEAR(klip->Peak(), 0.2f, 1e-4f) << klip->Name();
    }
  }
  for (const eng::Score& s : content::HerniSkore()) {
    for (const eng::Part& p : s.parts) EXPECT_FALSE(p.notes.empty()) << s.name;
    // Every note inside the loop: the scores' bars add up.
    for (const eng::Part& p : s.parts)
      for (const eng::Note& n : p.notes) ASSERT_LT(n.beat, s.beats) << s.name;
  }
}

// The loudest moment of a race: the music at full volume, the car's hum at top speed and the
// gate's applause and beep together. The mixer's output stays under full scale (no clipping),
// and the music alone leaves room for the car's hum.
TEST(HudbaObsah, MusicMixesWithTheCarAndTheGateWithoutClipping) {
  for (const auto& k : content::HerniHudba()) {
    for (const eng::AudioClipPtr& klip : k.seznamSkladeb) {
      eng::World world;
      eng::AudioSource& hudba = world.CreateObject("Hudba").AddComponent<eng::AudioSource>();
      hudba.clip = klip;
      hudba.SetVolume(1);
      hudba.Play();
      eng::AudioSource& motor = world.CreateObject("Motor").AddComponent<eng::AudioSource>();
      motor.clip = eng::SynthEngineHum(55.0f, 1.0f);
      motor.SetLoop(true);
      motor.SetVolume(0.7f);  // the car's loudest
      motor.SetPitch(2.2f);
      motor.Play();
      eng::AudioSource& brana = world.CreateObject("Brana").AddComponent<eng::AudioSource>();
      eng::AudioMixer& mixer = world.Service<eng::AudioMixer>();
      float peak = 0;
      const int blok = 4800;  // 0.1 s at 48 kHz
      for (int i = 0; i * 0.1f < klip->Length(); ++i) {
        if (i % 30 == 0) {
          brana.PlayOneShot(eng::SynthApplause(2.5f), 1);
          brana.PlayOneShot(eng::SynthBeep(988.0f, 0.18f), 1);
        }
        mixer.Render(blok);
        peak = std::max(peak, mixer.LastPeak());
      }
      EXPECT_LE(peak, eng::AudioMixer::kLimiterCeiling + 1e-6f) << klip->Name();
      EXPECT_LE(klip->Peak() + 0.7f * motor.clip->Peak(), 0.8f) << "music and engine fit under the limiter";
    }
  }
}

eng::AudioSource* Zdroj() {
  HudbaManager* m = HudbaManager::instance.Get();
  return m ? m->audioSource.Get() : nullptr;
}

TEST(HudbaObsah, MusicFollowsTheScenesAndTheVolumeSlider) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  eng::AudioSource* zdroj = Zdroj();
  ASSERT_NE(zdroj, nullptr);
  EXPECT_EQ(&HudbaManager::instance->Owner(), m.Find(content::kSystemObject)) << "the manager survives on SYSTEM";
  EXPECT_TRUE(zdroj->IsPlaying());
  EXPECT_EQ(HudbaManager::instance->PosledniKolekce(), content::kKolekceMenu);
  EXPECT_FLOAT_EQ(zdroj->Volume(), 0.7f) << "the first launch stores 70 %";
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Hudba/Hodnota"), "70%");
  EXPECT_EQ(m.tw.log.Count("HM: Spoustim novou hudbu"), 1);

  // Menu -> Menu: the same collection goes on.
  const eng::AudioClipPtr skladba = zdroj->clip;
  m.world.Scenes().LoadScene(content::kMenuScene);
  m.tw.Step(5);
  EXPECT_EQ(zdroj->clip, skladba);
  EXPECT_EQ(m.tw.log.Count("HM: Spoustim novou hudbu"), 1);

  // The slider at 0 stops the music, raising it starts it again; the volume is stored.
  eng::Slider* slider = m.Find("GUI/Hlavni Panel/Hudba")->GetComponentInChildren<eng::Slider>();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(0);
  EXPECT_FALSE(zdroj->IsPlaying());
  EXPECT_TRUE(m.tw.log.Contains("HM: Zastavuji hudbu"));
  slider->SetValue(0.5f);
  EXPECT_TRUE(zdroj->IsPlaying());
  EXPECT_FLOAT_EQ(eng::Prefs(m.world).GetFloat(HudbaManager::kKlicHlasitost), 0.5f);
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Hudba/Hodnota"), "50%");
  EXPECT_EQ(m.tw.log.ErrorCount(), 0);
}

}  // namespace
