/*
 * Checks the music from the request to the sound: a HudbaSpoustec asks for a collection, the
 * HudbaManager plays its tracks, and a HudbaOvladani lets the player change the volume. The volume
 * stored in the preferences connects them, since it decides how loud a track plays and whether it
 * starts at all. Objects are built inactive and activated once their fields are set, because
 * start-up code reads those fields. A new trigger acts on the next world step, while volume
 * controls act at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "TestWorld.h"
#include "audio/HudbaManager.h"
#include "audio/HudbaOvladani.h"
#include "audio/HudbaSpoustec.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tabletop::test {
namespace {

// The number of samples is seconds times 8000, so the default 0.5 gives 4000 samples and a clip of
// half a second. Short clips let several tracks follow one another in little simulated time.
eng::AudioClipPtr Klip(const std::string& name, float seconds = 0.5f) {
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1, 8000);
}

// A run's music: the manager on a system object with its source, collections "menu" (two
// tracks), "hra" (three) and "jedna" (one).
struct HudbaScena {
  // The default -2 means that no volume is stored, as on a first launch. It lies below -1 so that
  // a test can still store -1 as an out-of-range volume.
  explicit HudbaScena(float ulozena = -2) {
    if (ulozena > -2) {
      eng::Prefs(tw.world).SetFloat(HudbaManager::kKlicHlasitost, ulozena);
      // Marks the volume as already set; without it the manager would treat this as a first launch
      // and store its default.
      eng::Prefs(tw.world).SetInt(HudbaManager::kKlicNastavena, 1);
    }
    system = &tw.Create("SYSTEM");
    system->SetActive(false);
    source = &system->AddComponent<eng::AudioSource>();
    // Keeps the source silent on activation, so that whatever plays was started by the manager.
    source->playOnAwake = false;
    manager = &system->AddComponent<HudbaManager>();
    manager->audioSource = source;
    manager->defaultniHlasitost = 0.7f;
    manager->kolekceSkladeb = {
        {"menu", {Klip("m1"), Klip("m2")}}, {"hra", {Klip("h1"), Klip("h2"), Klip("h3")}}, {"jedna", {Klip("j1")}}};
    system->SetActive(true);
  }
  // The trigger is active on return but acts only on the next step, so a test can still change its
  // fields in between.
  HudbaSpoustec& Spoustec(const std::string& kolekce) {
    eng::SceneObject& o = tw.Create("Hudba " + kolekce);
    o.SetActive(false);
    HudbaSpoustec& s = o.AddComponent<HudbaSpoustec>();
    s.kolekce = kolekce;
    o.SetActive(true);
    return s;
  }
  // An empty string stands for a source without a clip.
  std::string Hraje() const { return source->clip ? source->clip->Name() : ""; }
  eng::test::TestWorld tw;
  eng::SceneObject* system = nullptr;
  eng::AudioSource* source = nullptr;
  HudbaManager* manager = nullptr;
};

TEST(HudbaManager, FirstLaunchStoresTheDefaultVolumeOnce) {
  HudbaScena s;
  eng::PrefStore& prefs = eng::Prefs(s.tw.world);
  EXPECT_FLOAT_EQ(prefs.GetFloat(HudbaManager::kKlicHlasitost), 0.7f) << "the scene's default volume";
  EXPECT_EQ(prefs.GetInt(HudbaManager::kKlicNastavena), 1);
  EXPECT_EQ(HudbaManager::instance.Get(), s.manager);
  // The text "null", not an empty string or a pointer, is the value for no collection.
  EXPECT_EQ(s.manager->PosledniKolekce(), "null");

  // A separate scene with its own world, so nothing stored by the first one carries over.
  HudbaScena druha(0.3f);  // a later launch keeps what the player set
  EXPECT_FLOAT_EQ(eng::Prefs(druha.tw.world).GetFloat(HudbaManager::kKlicHlasitost), 0.3f);
}

TEST(HudbaManager, OneTrackCollectionLoopsWithoutAWatcher) {
  HudbaScena s(0.5f);
  s.Spoustec("jedna");
  s.tw.Step();
  EXPECT_TRUE(s.source->IsPlaying());
  EXPECT_TRUE(s.source->Loop());
  EXPECT_FLOAT_EQ(s.source->Volume(), 0.5f);
  // Six times the length of the clip. The single start in the log then shows that the source loops
  // by itself and that the manager does not restart it.
  s.tw.StepSeconds(3);
  EXPECT_TRUE(s.source->IsPlaying());
  EXPECT_EQ(s.Hraje(), "j1");
  EXPECT_EQ(s.tw.log.Count("HM: Spoustim novou hudbu"), 1);
  EXPECT_EQ(s.manager->PosledniKolekce(), "jedna");
}

TEST(HudbaManager, TracksFollowOneAnotherWithoutRepeatingThePrevious) {
  // The order of tracks is random, so several seeds are tried; each run is repeatable.
  for (uint32_t seed : {1u, 2u, 3u}) {
    HudbaScena s(1);
    s.tw.world.GetRandom().Seed(seed);
    s.Spoustec("menu");
    s.tw.Step();
    EXPECT_FALSE(s.source->Loop());
    std::vector<std::string> poradi{s.Hraje()};
    // Allows up to 20 seconds, while six tracks of half a second need about 3, so a stalled
    // sequence ends the loop and fails below.
    for (int i = 0; i < 200 && poradi.size() < 6; ++i) {
      s.tw.StepSeconds(0.1f);
      if (s.Hraje() != poradi.back()) poradi.push_back(s.Hraje());
    }
    ASSERT_EQ(poradi.size(), 6u) << "a new track after each one's length";
    for (size_t i = 1; i < poradi.size(); ++i) EXPECT_NE(poradi[i], poradi[i - 1]) << seed;
    // Covers what the names cannot show: a track followed by itself would not lengthen the list,
    // but it would add a start to the log.
    EXPECT_EQ(s.tw.log.Count("HM: Spoustim novou hudbu"), 6);
  }
}

TEST(HudbaSpoustec, SameCollectionGoesOnAtTheNewVolumeAndRestartOnlyWhenAsked) {
  HudbaScena s(0.8f);
  s.Spoustec("hra");
  s.tw.Step();
  const std::string prvni = s.Hraje();
  HudbaSpoustec& dalsi = s.Spoustec("hra");
  dalsi.hlasitostNasobic = 0.5f;
  s.tw.Step();
  EXPECT_EQ(s.Hraje(), prvni);
  // The stored volume times the trigger's multiplier: 0.8 * 0.5 = 0.4, applied without restarting
  // the track.
  EXPECT_FLOAT_EQ(s.source->Volume(), 0.4f);
  EXPECT_EQ(s.tw.log.Count("HM: Spoustim novou hudbu"), 1);

  HudbaSpoustec& znovu = s.Spoustec("hra");
  znovu.opetovneSpusteni = true;
  s.tw.Step();
  EXPECT_EQ(s.tw.log.Count("HM: Spoustim novou hudbu"), 2);
  // The very first start counts too: one stop before it and one before the restart.
  EXPECT_EQ(s.tw.log.Count("HM: Zastavuji hudbu"), 2) << "every switch stops first";
  EXPECT_FLOAT_EQ(s.source->Volume(), 0.8f) << "this trigger's own multiplier, 1";

  s.Spoustec("menu");  // another collection switches
  s.tw.Step();
  EXPECT_EQ(s.manager->PosledniKolekce(), "menu");
  // Either menu track may be picked, so only the first letter, which both share, is compared.
  EXPECT_EQ(s.Hraje()[0], 'm');
}

TEST(HudbaSpoustec, MultiplierOverrideIsRememberedForTriggersThatAskForIt) {
  HudbaScena s(1);
  HudbaSpoustec& a = s.Spoustec("menu");
  s.tw.Step();
  // A multiplier passed in the call is used for this start and also kept in
  // predchoziHlasitostOverride for later triggers.
  a.Proved("hra", 0.25f);
  EXPECT_FLOAT_EQ(HudbaSpoustec::predchoziHlasitostOverride.Get(), 0.25f);
  EXPECT_FLOAT_EQ(s.source->Volume(), 0.25f);
  HudbaSpoustec& b = s.Spoustec("hra");
  b.predchoziHlasitostNasobicOverride = true;
  b.hlasitostNasobic = 0.9f;
  s.tw.Step();
  // The trigger's own 0.9 gives way to the remembered 0.25, because it asked for the previous
  // override.
  EXPECT_FLOAT_EQ(s.manager->HlasitostNasobic(), 0.25f);
}

TEST(HudbaSpoustec, VolumeZeroStopsTheOldMusicAndStartsNothing) {
  HudbaScena s(1);
  s.Spoustec("menu");
  s.tw.Step();
  // Written straight to the preferences, so the playing music does not react until the next
  // trigger reads the volume.
  eng::Prefs(s.tw.world).SetFloat(HudbaManager::kKlicHlasitost, 0);
  s.Spoustec("hra");
  s.tw.Step();
  EXPECT_FALSE(s.source->IsPlaying());
  EXPECT_EQ(s.source->clip, nullptr);
  EXPECT_EQ(s.manager->PosledniKolekce(), "null");
}

TEST(HudbaSpoustec, StopAtOnceOrFadeByScaledTime) {
  HudbaScena s(1);
  s.Spoustec("jedna");
  s.tw.Step();
  HudbaSpoustec& stop = s.Spoustec("");
  stop.zastavHudbu = true;
  // The volume falls by 2 per second, so from 1 it reaches zero after 0.5 seconds.
  stop.zastavovaniRychlost = 2;  // half a second from full volume
  s.tw.SetTimeScale(0);
  s.tw.StepSeconds(1);
  EXPECT_TRUE(s.source->IsPlaying()) << "a paused game holds the fade";
  s.tw.SetTimeScale(1);
  s.tw.StepSeconds(0.25f);
  // A quarter of a second takes off 2 * 0.25 = 0.5 of the volume. The tolerance leaves room for a
  // frame more or less.
  EXPECT_NEAR(s.source->Volume(), 0.5f, 0.05f);
  s.tw.StepSeconds(0.3f);
  EXPECT_FALSE(s.source->IsPlaying());
  EXPECT_EQ(s.manager->PosledniKolekce(), "null");

  HudbaSpoustec& hned = s.Spoustec("hra");
  s.tw.Step();
  EXPECT_TRUE(s.source->IsPlaying());
  hned.zastavHudbu = true;
  // Called by hand because this trigger has already had its first frame. With no fade speed set by
  // the test, the music stops within the call.
  hned.Start();  // what a stopping trigger does on its first frame
  EXPECT_FALSE(s.source->IsPlaying());
}

TEST(HudbaSpoustec, TakesOverThePlayingCollectionAndDoesNothingWithoutAManager) {
  HudbaScena s(1);
  s.Spoustec("jedna");
  s.tw.Step();
  HudbaSpoustec& posledni = s.Spoustec("menu");
  posledni.nactiPosledniKolekci = true;
  s.tw.Step();
  // The trigger's own "menu" is overwritten with the name of the collection already playing, which
  // therefore goes on without a new start.
  EXPECT_EQ(posledni.kolekce, "jedna");
  EXPECT_EQ(s.tw.log.Count("HM: Spoustim novou hudbu"), 1);

  eng::test::TestWorld bez;
  eng::SceneObject& o = bez.Create("Hudba");
  o.AddComponent<HudbaSpoustec>().kolekce = "menu";
  bez.Step(3);
  // A trigger in a world without a manager has to stay quiet and log no error.
  EXPECT_EQ(bez.log.ErrorCount(), 0);
}

TEST(HudbaManager, EmptyOrUnknownCollectionsLogRedAndPlayNothing) {
  struct Case {
    const char* kolekce;
    std::vector<HudbaManager::KolekceSkladeb> kolekceSkladeb;
    const char* zprava;
  };
  // An unknown name is reported as not found. An empty name instead falls to a defined collection,
  // here "prazdna", which then turns out to have no track; with no collections at all, that is
  // what gets reported.
  const Case cases[] = {
      {"nic", {{"menu", {Klip("m1")}}}, "<color=red>HM: Kolekce nic nebyla nalezena !!!</color>"},
      {"prazdna", {{"prazdna", {}}}, "HM: Kolekce prazdna nema zadnou skladbu"},
      {"", {}, "HM: Zadna kolekce neni definovana"},
      {"", {{"prazdna", {}}}, "HM: Kolekce prazdna nema zadnou skladbu"},
  };
  for (const Case& c : cases) {
    HudbaScena s(1);
    // Replaced before the trigger is created, so the manager searches this list and not the
    // scene's usual three collections.
    s.manager->kolekceSkladeb = c.kolekceSkladeb;
    s.Spoustec(c.kolekce);
    s.tw.Step(2);
    EXPECT_FALSE(s.source->IsPlaying()) << c.kolekce;
    EXPECT_TRUE(s.tw.log.Contains(c.zprava)) << c.zprava;
  }
}

TEST(HudbaManager, StoredVolumeOutsideTheRangeIsClampedOnRead) {
  struct Case {
    float ulozena;
    float hlasitost;  // the source's volume after a trigger
    bool hraje;
    const char* text;
  };
  // A stored 7 is cut to 1 and shown as 100%. A stored -1 becomes 0, which starts no music and
  // shows 0%. Infinity is not cut to 1 but gives the scene's default, 0.7.
  const Case cases[] = {
      {7, 1, true, "100%"},
      {-1, 0, false, "0%"},
      {std::numeric_limits<float>::quiet_NaN(), 0.7f, true, "70%"},
      {std::numeric_limits<float>::infinity(), 0.7f, true, "70%"},
      {0.7f, 0.7f, true, "70%"},
  };
  for (const Case& c : cases) {
    HudbaScena s(c.ulozena);
    s.Spoustec("hra");
    s.tw.Step();
    EXPECT_EQ(s.source->IsPlaying(), c.hraje) << c.ulozena;
    // At volume zero nothing starts, so the source's volume says nothing about the clamping and is
    // not compared.
    if (c.hraje) {
      EXPECT_FLOAT_EQ(s.source->Volume(), c.hlasitost) << c.ulozena;
    }
    eng::SceneObject& o = s.tw.Create("Ovladani");
    o.SetActive(false);
    eng::Text& text = o.AddComponent<eng::Text>();
    HudbaOvladani& ov = o.AddComponent<HudbaOvladani>();
    ov.tlacitkoveNastaveni = true;
    ov.textHlasitost = &text;
    // The text is filled in on activation, with no button pressed and no step needed.
    o.SetActive(true);
    EXPECT_EQ(text.text, c.text) << c.ulozena;
  }
}

// The three kinds of volume control, each bound to its own control.
struct OvladaniScena : HudbaScena {
  // Starts the "menu" music and leaves the control object inactive. Each test then sets one of the
  // three mode flags and activates the object, which makes the control show the stored volume.
  explicit OvladaniScena(float ulozena) : HudbaScena(ulozena) {
    spoustec = &Spoustec("menu");
    tw.Step();
    // Removes the lines of the first start, so the counts in the tests cover only what the
    // controls cause.
    tw.log.Clear();
    eng::SceneObject& o = tw.Create("Ovladani");
    o.SetActive(false);
    slider = &o.AddComponent<eng::Slider>();
    toggle = &o.AddComponent<eng::Toggle>();
    text = &o.AddComponent<eng::Text>();
    ovladani = &o.AddComponent<HudbaOvladani>();
    ovladani->hudbaSpoustec = spoustec;
    ovladani->textHlasitost = text;
    ovladani->hudbaSlider = slider;
    ovladani->hudbaToggle = toggle;
    // Bound as the scene would do it, so changing the slider's value is enough to run
    // ProvedSlider.
    slider->onValueChanged.Bind(ovladani, [](HudbaOvladani& h, float) { h.ProvedSlider(); });
    toggle->onValueChanged.Bind(ovladani, [](HudbaOvladani& h, bool) { h.ProvedToggle(); });
    objekt = &o;
  }
  float Ulozena() { return eng::Prefs(tw.world).GetFloat(HudbaManager::kKlicHlasitost); }
  HudbaSpoustec* spoustec = nullptr;
  eng::SceneObject* objekt = nullptr;
  eng::Slider* slider = nullptr;
  eng::Toggle* toggle = nullptr;
  eng::Text* text = nullptr;
  HudbaOvladani* ovladani = nullptr;
};

TEST(HudbaOvladani, SliderAtZeroStopsAndRaisingItStartsAgain) {
  OvladaniScena s(0.7f);
  s.ovladani->sliderNastaveni = true;
  s.objekt->SetActive(true);
  EXPECT_FLOAT_EQ(s.slider->Value(), 0.7f);
  EXPECT_EQ(s.text->text, "70%");
  s.slider->SetValue(0);
  EXPECT_FALSE(s.source->IsPlaying());
  EXPECT_EQ(s.tw.log.Count("HM: Zastavuji hudbu"), 1);
  EXPECT_EQ(s.text->text, "0%");
  // Raising the volume from zero starts the music through the bound trigger, which is why the
  // collection is "menu" again.
  s.slider->SetValue(0.4f);
  EXPECT_TRUE(s.source->IsPlaying());
  EXPECT_EQ(s.manager->PosledniKolekce(), "menu");
  EXPECT_FLOAT_EQ(s.source->Volume(), 0.4f);
  s.slider->SetValue(0.9f);  // a playing track only changes volume
  EXPECT_FLOAT_EQ(s.source->Volume(), 0.9f);
  // The one start is the step from 0 to 0.4; going on to 0.9 added none.
  EXPECT_EQ(s.tw.log.Count("HM: Spoustim novou hudbu"), 1);
  EXPECT_FLOAT_EQ(s.Ulozena(), 0.9f);
}

TEST(HudbaOvladani, ButtonsStepAndClamp) {
  OvladaniScena s(0.95f);
  s.ovladani->tlacitkoveNastaveni = true;
  s.objekt->SetActive(true);
  EXPECT_EQ(s.text->text, "95%");
  // One press adds 0.1, so 0.95 would become 1.05 and is held at 1.
  s.ovladani->ProvedTlacitkoNahoru();
  EXPECT_FLOAT_EQ(s.Ulozena(), 1.0f);
  EXPECT_EQ(s.text->text, "100%");
  // Ten presses would lead from 1 to 0; the two extra ones check that the value does not go below
  // zero.
  for (int i = 0; i < 12; ++i) s.ovladani->ProvedTlacitkoDolu();
  EXPECT_FLOAT_EQ(s.Ulozena(), 0.0f);
  EXPECT_FALSE(s.source->IsPlaying());
  s.ovladani->ProvedTlacitkoNahoru();
  EXPECT_TRUE(s.source->IsPlaying());
  EXPECT_EQ(s.text->text, "10%");
}

TEST(HudbaOvladani, ToggleShowsFullVolumeAsOnAndSwitchingOnRestoresTheDefault) {
  OvladaniScena s(0);
  s.ovladani->toggleNastaveni = true;
  // Set to the wrong state on purpose and without an event, so activation has to correct it to off
  // for volume 0.
  s.toggle->SetIsOnWithoutNotify(true);
  s.objekt->SetActive(true);
  EXPECT_FALSE(s.toggle->IsOn());
  EXPECT_EQ(s.tw.log.Count("HM: Zastavuji hudbu"), 0) << "showing the state does not act";
  s.toggle->SetIsOn(true);
  // Switching on stores the manager's default volume, not 1.
  EXPECT_FLOAT_EQ(s.Ulozena(), 0.7f);
  EXPECT_TRUE(s.source->IsPlaying());
  s.toggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(s.Ulozena(), 0.0f);
  EXPECT_FALSE(s.source->IsPlaying());

  s.ovladani->toggleInvertne = true;  // checked means silence
  // The inversion is applied when the state is shown on activation, so the object is switched off
  // and on to show it again.
  s.objekt->SetActive(false);
  s.objekt->SetActive(true);
  // The volume is still 0 from the step before, and with the inversion silence is shown as
  // checked.
  EXPECT_TRUE(s.toggle->IsOn());
}

}  // namespace
}  // namespace tabletop::test
