/*
 * Checks three sound components, Zvuk, ZvukCollider and ZvukEvent, in small worlds built afresh
 * for each scenario. A test fills in the public fields, triggers the component by a direct call,
 * an activation or a simulated collision, and steps the world where time matters. The outcome is
 * read from the AudioSource: its clip, whether it plays, and how many one-shots are sounding. That
 * last number works as a running total only while the clips outlast the scenario, hence the long
 * clips where sounds are counted over time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "audio/Zvuk.h"
#include "audio/ZvukCollider.h"
#include "audio/ZvukEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tabletop::test {
namespace {

// The sample count follows from the length: the default 2 s at 8000 a second gives 16000.
eng::AudioClipPtr Klip(const char* name, float seconds = 2.0f) {
  return std::make_shared<eng::AudioClip>(name, static_cast<int>(seconds * 8000), 1, 8000);
}

// The pointers refer to objects living in tw, so they must not be used beyond the scene's
// lifetime. With playOnAwake off, the source is silent until a test acts.
struct ZvukScena {
  ZvukScena() {
    objekt = &tw.Create("Zvuk");
    source = &objekt->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
  }
  eng::test::TestWorld tw;
  eng::SceneObject* objekt = nullptr;
  eng::AudioSource* source = nullptr;
};

TEST(Zvuk, EmptyListStopsWhatTheSourcePlays) {
  ZvukScena s;
  s.source->clip = Klip("hudba");
  s.source->Play();
  Zvuk& z = s.objekt->AddComponent<Zvuk>();
  z.audioSource = s.source;
  z.Proved();
  EXPECT_FALSE(s.source->IsPlaying());
}

TEST(Zvuk, OneShotLeavesTheClipAndNormalReplacesIt) {
  ZvukScena s;
  eng::AudioClipPtr puvodni = Klip("puvodni");
  eng::AudioClipPtr beep = Klip("beep");
  s.source->clip = puvodni;
  Zvuk& z = s.objekt->AddComponent<Zvuk>();
  z.audioSource = s.source;
  z.zvuk = {beep};
  z.Proved();
  EXPECT_EQ(s.source->PlayingOneShots(), 1);
  EXPECT_EQ(s.source->clip, puvodni);
  // IsPlaying reports the source's own clip only: it is false here although a one-shot is
  // sounding.
  EXPECT_FALSE(s.source->IsPlaying());

  z.typZvuku = Zvuk::TypZvuku::Normalni;
  z.Proved();
  EXPECT_EQ(s.source->clip, beep);
  EXPECT_TRUE(s.source->IsPlaying());
}

TEST(Zvuk, DelayMustExceedOneHundredthAndRunsOnRealTime) {
  struct Case {
    float zpozdeni;
    int framesBeforeSound;  // 0: at once
  };
  // The limit is strict: 0.01 itself still plays at once. The 0.5 s case expects sound around
  // frame 30, at 60 frames a second.
  for (Case c : {Case{0.0f, 0}, Case{0.01f, 0}, Case{0.5f, 30}}) {
    ZvukScena s;
    s.tw.SetTimeScale(0);  // the delay counts real seconds: a paused game still plays it
    Zvuk& z = s.objekt->AddComponent<Zvuk>();
    z.audioSource = s.source;
    z.zvuk = {Klip("a", 5)};
    z.zpozdeni = c.zpozdeni;
    z.Proved();
    z.Proved();  // two calls during a delay play twice
    if (c.framesBeforeSound == 0) {
      EXPECT_EQ(s.source->PlayingOneShots(), 2) << c.zpozdeni;
      continue;
    }
    EXPECT_EQ(s.source->PlayingOneShots(), 0);
    // 28 frames are about 0.47 s, still silent; three more make 31, about 0.52 s, past the delay.
    // The margin on both sides keeps the test off the exact frame.
    s.tw.Step(c.framesBeforeSound - 2);
    EXPECT_EQ(s.source->PlayingOneShots(), 0) << "before the delay";
    s.tw.Step(3);
    EXPECT_EQ(s.source->PlayingOneShots(), 2) << "after the delay";
  }
}

TEST(Zvuk, AutomaticMoments) {
  // The three counts are running totals taken at successive moments, not sounds per moment.
  // PriZapnuti reads 1, 1, 2: activation plays one, the first frame adds none, switching the
  // component off and on adds another.
  struct Case {
    Zvuk::AutoProvadeni kdy;
    int poVytvoreni, poPrvnimSnimku, poZnovuZapnuti;
  };
  const Case cases[] = {
      {Zvuk::AutoProvadeni::Vypnuto, 0, 0, 0},
      {Zvuk::AutoProvadeni::PriVytvoreni, 1, 1, 1},
      {Zvuk::AutoProvadeni::PrvniSnimek, 0, 1, 1},
      {Zvuk::AutoProvadeni::PriZapnuti, 1, 1, 2},
  };
  for (const Case& c : cases) {
    eng::test::TestWorld tw;
    eng::SceneObject& zdroj = tw.Create("Zdroj");
    eng::AudioSource& source = zdroj.AddComponent<eng::AudioSource>();
    source.playOnAwake = false;
    eng::SceneObject& o = tw.Create("Zvuk");
    // The object stays inactive while the component is set up, so activation finds the source, the
    // clip and the chosen moment in place.
    o.SetActive(false);
    Zvuk& z = o.AddComponent<Zvuk>();
    z.audioSource = &source;
    z.zvuk = {Klip("a", 10)};
    z.autoProvadeni = c.kdy;
    o.SetActive(true);
    EXPECT_EQ(source.PlayingOneShots(), c.poVytvoreni) << static_cast<int>(c.kdy);
    tw.Step();
    EXPECT_EQ(source.PlayingOneShots(), c.poPrvnimSnimku) << static_cast<int>(c.kdy);
    z.SetEnabled(false);
    z.SetEnabled(true);
    EXPECT_EQ(source.PlayingOneShots(), c.poZnovuZapnuti) << static_cast<int>(c.kdy);
  }
}

TEST(Zvuk, StopClearsTheClip) {
  ZvukScena s;
  s.source->clip = Klip("a");
  s.source->Play();
  Zvuk& z = s.objekt->AddComponent<Zvuk>();
  z.audioSource = s.source;
  z.ProvedStop();
  EXPECT_FALSE(s.source->IsPlaying());
  EXPECT_EQ(s.source->clip, nullptr);
}

// ZvukCollider driven by synthetic contacts: the component's rules on a fake clock.
struct KolizeScena {
  KolizeScena() {
    eng::SceneObject& o = tw.Create("Auto");
    source = &o.AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    zvuk = &o.AddComponent<ZvukCollider>();
    zvuk->audioSource = source;
    zvuk->zvuk = {Klip("bum", 30)};
    jiny = &tw.Create("Zed");
    jiny->SetTag("Zed");
  }
  // Calls the handler directly, with no physics involved, so only the clock and the component's
  // fields decide whether a contact sounds. A null object is allowed.
  void Naraz(eng::SceneObject* s) {
    eng::Collision c;
    c.gameObject = s;
    zvuk->OnCollisionEnter(c);
  }
  eng::test::TestWorld tw;
  eng::AudioSource* source = nullptr;
  ZvukCollider* zvuk = nullptr;
  eng::SceneObject* jiny = nullptr;
};

TEST(ZvukCollider, DefaultsSilentForTheFirstSecondThenOncePerSecond) {
  KolizeScena s;
  s.tw.Step();  // first frame
  s.Naraz(s.jiny);
  EXPECT_EQ(s.source->PlayingOneShots(), 0) << "inside the first second";
  s.tw.StepSeconds(1.05f);
  s.Naraz(s.jiny);
  s.Naraz(s.jiny);
  EXPECT_EQ(s.source->PlayingOneShots(), 1) << "one sound, then silence";
  // This contact comes 0.5 s after the sound and is ignored. The next comes 1.1 s after the sound
  // but only 0.6 s after the ignored one, and plays: a silent contact does not restart the wait.
  s.tw.StepSeconds(0.5f);
  s.Naraz(s.jiny);
  EXPECT_EQ(s.source->PlayingOneShots(), 1);
  s.tw.StepSeconds(0.6f);
  s.Naraz(s.jiny);
  EXPECT_EQ(s.source->PlayingOneShots(), 2);
}

TEST(ZvukCollider, OnceOnlyAndTagFilter) {
  KolizeScena s;
  // Both waits are zero so that time cannot silence a contact, leaving the tag as the only reason.
  s.zvuk->prvniZvuk = 0;
  s.zvuk->dalsiZvuk = 0;
  s.zvuk->tagKolize = "Zed";
  eng::SceneObject& neoznaceny = s.tw.Create("Krabice");
  eng::SceneObject& jinyTag = s.tw.Create("Mic");
  jinyTag.SetTag("Mic");
  s.tw.Step();
  s.Naraz(&neoznaceny);
  s.Naraz(&jinyTag);
  s.Naraz(nullptr);
  EXPECT_EQ(s.source->PlayingOneShots(), 0) << "other tags and untagged bodies are silent";
  s.Naraz(s.jiny);
  s.Naraz(s.jiny);
  EXPECT_EQ(s.source->PlayingOneShots(), 2) << "no cool-down with dalsiZvuk 0";

  // The two sounds already played do not use up the single permitted one: the next contact still
  // raises the total from 2 to 3. The later 5 s pause shows that the silence is not a cool-down
  // running out.
  s.zvuk->jednou = true;
  s.Naraz(s.jiny);
  s.Naraz(s.jiny);
  s.tw.StepSeconds(5);
  s.Naraz(s.jiny);
  EXPECT_EQ(s.source->PlayingOneShots(), 3) << "only the first counted contact sounds";
  EXPECT_TRUE(s.zvuk->JednouProvedeno());
}

TEST(ZvukCollider, RealContactStartSoundsOnceWhileResting) {
  eng::test::TestWorld tw;
  eng::SceneObject& podlaha = tw.Create("Podlaha");
  podlaha.AddComponent<eng::BoxCollider>().SetSize({4, 0.2f, 4});
  eng::SceneObject& mic = tw.Create("Mic");
  mic.GetTransform().SetPosition({0, 1.5f, 0});
  mic.AddComponent<eng::SphereCollider>().SetRadius(0.2f);
  mic.AddComponent<eng::Rigidbody>();
  eng::AudioSource& source = mic.AddComponent<eng::AudioSource>();
  source.playOnAwake = false;
  ZvukCollider& z = mic.AddComponent<ZvukCollider>();
  z.audioSource = &source;
  z.zvuk = {Klip("bum", 30)};
  // The opening silence must be shorter than the fall of about 0.5 s, or the landing itself would
  // be muted. The equally short repeat wait leaves room for many more sounds during the rest, so a
  // count of 1 means that resting triggers none.
  z.prvniZvuk = 0.1f;
  z.dalsiZvuk = 0.1f;
  tw.StepSeconds(3);  // falls about 1.2 m in 0.5 s, then rests on the floor
  // The floor's top is at 0.1 and the ball's radius is 0.2, so it rests with its centre near 0.3.
  EXPECT_LT(mic.GetTransform().Position().y, 0.4f);
  EXPECT_EQ(source.PlayingOneShots(), 1) << "staying in contact plays nothing further";
}

struct EventScena {
  EventScena() {
    eng::SceneObject& o = tw.Create("Postava");
    source = &o.AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    o.SetActive(false);
    udalost = &o.AddComponent<ZvukEvent>();
    // One complete group, one without a source and one without clips. The second stays silent even
    // though its object carries an AudioSource: the component does not fall back on it.
    udalost->zvuky = {{"krok", {1, 1}, {Klip("krok")}, source},
                      {"bez zdroje", {1, 1}, {Klip("x")}, nullptr},
                      {"prazdna", {1, 1}, {}, source}};
    o.SetActive(true);
  }
  eng::test::TestWorld tw;
  eng::AudioSource* source = nullptr;
  ZvukEvent* udalost = nullptr;
};

TEST(ZvukEvent, PlaysTheNamedGroupOnItsOwnSourceOnly) {
  EventScena s;
  for (const char* ticho : {"neznamy", "bez zdroje", "prazdna", ""}) {
    s.udalost->ProvedZvukEvent(ticho);
    EXPECT_EQ(s.source->PlayingOneShots(), 0) << ticho;
  }
  s.udalost->ProvedZvukEvent("krok");
  EXPECT_EQ(s.source->PlayingOneShots(), 1);
}

TEST(ZvukEvent, PausedGameIsSilentUnlessUnscaled) {
  EventScena s;
  s.tw.SetTimeScale(0);
  s.udalost->ProvedZvukEvent("krok");
  EXPECT_EQ(s.source->PlayingOneShots(), 0);
  // No frame passes between the two calls, so the flag alone makes the difference.
  s.udalost->unscaledTime = true;
  s.udalost->ProvedZvukEvent("krok");
  EXPECT_EQ(s.source->PlayingOneShots(), 1);
}

}  // namespace
}  // namespace tabletop::test
