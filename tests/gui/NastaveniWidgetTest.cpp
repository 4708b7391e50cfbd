/*
 * Checks that a slider and a toggle bound to stored preferences write their default on the first
 * run, reload the stored value later and save changes made by the user. The builder functions
 * assemble each widget inside a World::Batch and connect its change event to Proved(), the path by
 * which a new value reaches the store. Results are read without stepping the world, so loading
 * must be complete once a builder returns. Rebuilding a widget in the same world stands for a
 * later run, because the preferences outlive the destroyed object.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "gui/GUISliderNastaveni.h"
#include "gui/GUIToggleNastaveni.h"
#include "input/PlatformyManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Device.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tabletop::test {
namespace {

// A negative tvHodnota means no television override; 0 is still a valid override value.
GUISliderNastaveni& PostavSlider(eng::test::TestWorld& tw, float tvHodnota = -1) {
  eng::World::Batch batch(tw.world);
  eng::SceneObject& o = tw.Create("Citlivost");
  eng::EnsureRectTransform(o);
  eng::Slider& s = o.AddComponent<eng::Slider>();
  eng::SceneObject& popisek = tw.Create("Hodnota", &o);
  eng::EnsureRectTransform(popisek);
  GUISliderNastaveni& n = o.AddComponent<GUISliderNastaveni>();
  n.klic = "citlivost";
  n.slider = &s;
  n.text = &popisek.AddComponent<eng::Text>();
  if (tvHodnota >= 0) n.defaultniHodnotaOverride.TV = {true, tvHodnota};
  s.onValueChanged.Bind(&n, [](GUISliderNastaveni& c, float) { c.Proved(); });
  return n;
}

// Call this before building a widget, since the default is chosen while the widget loads. The
// device profile is set before Init() runs.
void NastavTV(eng::test::TestWorld& tw, bool tv) {
  eng::DeviceProfile p;
  if (tv) p.uiModeType = eng::UiModeType::Television;
  tw.world.Service<eng::Device>().SetProfile(p);
  tw.Create("Platformy").AddComponent<PlatformyManager>().Init();
}

TEST(GUISliderNastaveniTest, FirstRunWritesThePlatformDefaultOnce) {
  struct Pripad {
    bool tv;
    float ocekavana;
  };
  // Both cases carry the 0.5 override, so the phone result of 1.0 shows that the override is
  // ignored outside television.
  for (Pripad p : {Pripad{false, 1.0f}, Pripad{true, 0.5f}}) {
    SCOPED_TRACE(p.tv ? "TV" : "phone");
    eng::test::TestWorld tw;
    NastavTV(tw, p.tv);
    GUISliderNastaveni& n = PostavSlider(tw, 0.5f);
    eng::PrefStore& prefs = eng::Prefs(tw.world);
    EXPECT_FLOAT_EQ(prefs.GetFloat("citlivost"), p.ocekavana);
    // A separate marker under the key plus a suffix records that the default was written, so any
    // stored value can be told from a first run.
    EXPECT_EQ(prefs.GetInt("citlivost_defaultniNastaven"), 1);
    EXPECT_FLOAT_EQ(n.slider->Value(), p.ocekavana);
    EXPECT_EQ(tw.log.Count("GUISlider: Prvni spusteni, nastavuji defaultni hodnotu"), 1);
    EXPECT_EQ(tw.log.Count("GUISlider ukladam"), 0);  // loading is not a change

    // A later run keeps the stored value, whatever the default says now.
    prefs.SetFloat("citlivost", 0.3f);
    // The reference n is dead after this line; the store and the log belong to the world and
    // remain.
    tw.world.DestroyImmediate(&n.Owner());
    GUISliderNastaveni& znovu = PostavSlider(tw);
    EXPECT_FLOAT_EQ(znovu.slider->Value(), 0.3f);
    EXPECT_EQ(tw.log.Count("GUISlider: Prvni spusteni"), 1);
  }
}

TEST(GUISliderNastaveniTest, ChangesAreStoredAndLabelled) {
  eng::test::TestWorld tw;
  GUISliderNastaveni& n = PostavSlider(tw);
  EXPECT_EQ(n.text->text, "100%");
  // Setting the value fires the change event, which calls Proved(), so the store and the label are
  // updated within this call.
  n.slider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(eng::Prefs(tw.world).GetFloat("citlivost"), 0.75f);
  EXPECT_FLOAT_EQ(n.VratHodnotu(), 0.75f);
  EXPECT_EQ(n.text->text, "75%");
  EXPECT_TRUE(tw.log.Contains("GUISlider ukladam: citlivost | 0.75"));
}

// Plain pointers to components that live in the world; they dangle once the toggle's object is
// destroyed.
struct ToggleUzel {
  GUIToggleNastaveni* nastaveni;
  eng::Toggle* toggle;
  eng::Graphic* vypnuto;
};

ToggleUzel PostavToggle(eng::test::TestWorld& tw, const char* jmeno, bool vychozi) {
  eng::World::Batch batch(tw.world);
  eng::SceneObject& o = tw.Create(jmeno);
  eng::EnsureRectTransform(o);
  eng::Toggle& t = o.AddComponent<eng::Toggle>();
  eng::SceneObject& x = tw.Create("Vypnuto", &o);
  eng::EnsureRectTransform(x);
  eng::Image& obr = x.AddComponent<eng::Image>();
  GUIToggleNastaveni& n = o.AddComponent<GUIToggleNastaveni>();
  // Every toggle built here shares this key, whatever its object name, so toggles in one world
  // read and write the same preference.
  n.klic = "pripnuti";
  n.defaultniHodnota = vychozi;
  n.toggle = &t;
  n.deaktivniCheckmark = &obr;
  t.onValueChanged.Bind(&n, [](GUIToggleNastaveni& c, bool) { c.Proved(); });
  return {&n, &t, &obr};
}

TEST(GUIToggleNastaveniTest, FirstRunStoresTheDefaultAndTheStateSurvives) {
  eng::test::TestWorld tw;
  ToggleUzel a = PostavToggle(tw, "Pripnuti", true);
  eng::PrefStore& prefs = eng::Prefs(tw.world);
  EXPECT_EQ(prefs.GetInt("pripnuti"), 1);
  EXPECT_EQ(prefs.GetInt("pripnuti_defaultniNastaven"), 1);
  EXPECT_TRUE(tw.log.Contains("GUIToggle: Prvni spusteni, nastavuji defaultni hodnotu: Pripnuti [True]"));
  EXPECT_TRUE(a.toggle->IsOn());
  // The extra image marks the off state, so its visibility is the inverse of the toggle.
  EXPECT_FALSE(a.vypnuto->Enabled());

  a.toggle->SetIsOn(false);
  EXPECT_EQ(prefs.GetInt("pripnuti"), 0);
  EXPECT_TRUE(a.vypnuto->Enabled());
  EXPECT_FALSE(a.nastaveni->VratToggleNastaveni());

  tw.world.DestroyImmediate(&a.toggle->Owner());
  ToggleUzel b = PostavToggle(tw, "Pripnuti", true);
  EXPECT_FALSE(b.toggle->IsOn());  // the default is not written again
  b.nastaveni->NastavStav(true);
  EXPECT_TRUE(b.toggle->IsOn());
}

TEST(GUIToggleNastaveniTest, SynchronisedTogglesFollowWithoutWritingThemselves) {
  eng::test::TestWorld tw;
  ToggleUzel a = PostavToggle(tw, "A", false);
  ToggleUzel b = PostavToggle(tw, "B", false);
  // The links run both ways, so a follower that passed its change on would send it back to the
  // sender.
  a.nastaveni->synchronizace = {b.nastaveni};
  b.nastaveni->synchronizace = {a.nastaveni};
  a.toggle->SetIsOn(true);
  EXPECT_TRUE(b.toggle->IsOn());
  EXPECT_FALSE(b.vypnuto->Enabled());
  // One message for two changed toggles: the follower updates its state and its mark but does not
  // save.
  EXPECT_EQ(tw.log.Count("GUI: Zapinam toggle: pripnuti"), 1);
  b.toggle->SetIsOn(false);
  EXPECT_FALSE(a.toggle->IsOn());
  EXPECT_EQ(tw.log.Count("GUI: Vypinam toggle: pripnuti"), 1);
  EXPECT_EQ(eng::Prefs(tw.world).GetInt("pripnuti"), 0);
}

}  // namespace
}  // namespace tabletop::test
