// The quality settings widgets: level buttons, the toggle, the sliders, the texts, and the hide
// routine.
#include "KvalitaScena.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "quality/KvalitaObjekt_V2.h"
#include "quality/KvalitaOvladani.h"
#include "quality/KvalitaOvladani_V2.h"

namespace tabletop::test {
namespace {

// The pointers refer to objects held by the scene's world and are filled in by the constructor, so
// they are valid as long as the scene is.
struct OvladaniScena : KvalitaScena {
  KvalitaSystem* ks = nullptr;
  eng::SceneObject* panel = nullptr;
  KvalitaOvladani_V2* w2 = nullptr;
  eng::Text* cislo = nullptr;
  eng::Toggle* toggle = nullptr;
  eng::Slider* aa = nullptr;
  eng::Text* aaText = nullptr;
  eng::Slider* rozliseni = nullptr;
  eng::Text* rozliseniText = nullptr;

  // Without manager there is nothing to apply a level, only the stored value. Without
  // schovejVlastniPanel the hide routine is active but has no object to hide.
  explicit OvladaniScena(bool manager = true, bool schovejVlastniPanel = true) {
    ks = &System([](KvalitaSystem& k) {
      k.defaultniGrafika = CpuTiery(5, 0);  // highest level 4
      k.antialiasing.aktivni = true;
      k.renderPipeline = {std::make_shared<eng::RenderPipelineAsset>()};
    });
    ks->Init();
    // Init stores a detected level; resetting to 0 gives the tests the same starting point.
    ks->SetStupenGrafiky(0);
    if (manager) Manager(5);
    // Stays open to the end of the constructor, so the widget first becomes enabled with its
    // controls and handlers already connected.
    eng::World::Batch batch(w);
    panel = &tw.Create("Nastaveni");
    eng::EnsureRectTransform(*panel);
    auto prvek = [this](const char* jmeno) -> eng::SceneObject& {
      eng::SceneObject& o = tw.Create(jmeno, panel);
      eng::EnsureRectTransform(o);
      return o;
    };
    cislo = &prvek("Cislo").AddComponent<eng::Text>();
    toggle = &prvek("Toggle").AddComponent<eng::Toggle>();
    aa = &prvek("AA").AddComponent<eng::Slider>();
    // The slider picks an index from 0 to 3, not a sample count: index v stands for 1 << v
    // samples, so 3 means 8x.
    aa->SetMaxValue(3);
    aa->SetWholeNumbers(true);
    aaText = &prvek("AAText").AddComponent<eng::Text>();
    rozliseni = &prvek("Rozliseni").AddComponent<eng::Slider>();
    rozliseniText = &prvek("RozliseniText").AddComponent<eng::Text>();
    w2 = &prvek("Grafika").AddComponent<KvalitaOvladani_V2>();
    w2->tlacitkove = {true, cislo};
    w2->toggle = {true, toggle};
    w2->manualniAntialiasing.slider = aa;
    w2->manualniAntialiasing.hodnota = aaText;
    w2->nasobicRozliseni = {rozliseni, rozliseniText};
    w2->schovej.aktivni = true;
    if (schovejVlastniPanel) w2->schovej.UI = {panel};
    // The handlers hang on the controls' own events, so a test that calls SetIsOn or SetValue
    // takes the same path as a player's touch.
    toggle->onValueChanged.Bind(w2, [](KvalitaOvladani_V2& o, bool) { o.ProvedToggle(); });
    aa->onValueChanged.Bind(w2, [](KvalitaOvladani_V2& o, float) { o.ProvedSliderManualniAntialiasing(); });
    rozliseni->onValueChanged.Bind(w2, [](KvalitaOvladani_V2& o, float) { o.ProvedSliderRozliseni(); });
  }

  // Enabling the panel again makes the widget refresh its controls from the stored values, which
  // changes made past the widget need before they show.
  void Reopen() {
    panel->SetActive(false);
    panel->SetActive(true);
  }
};

// A press takes the stored level, adds or subtracts one, clamps to 0..4, stores, re-applies and
// hides the panel. So 4 + 1 stays 4, 0 - 1 stays 0, and the following press up gives 1.
TEST(KvalitaOvladani, ButtonsClampStoreReapplyAndHide) {
  OvladaniScena s;
  s.ks->SetStupenGrafiky(4);
  s.Reopen();
  EXPECT_EQ(s.cislo->text, "4");
  s.tw.log.Clear();
  s.w2->ProvedTlacitkoNahoru();
  EXPECT_EQ(s.Ulozeno(), 4) << "up at the top stays at the top";
  EXPECT_TRUE(s.tw.log.Contains("KvalitaManager: Stupen [L4]")) << "re-applied anyway";
  EXPECT_FALSE(s.panel->ActiveSelf()) << "the settings hide";
  // Longer than the 3 s the panel stays hidden after a change.
  s.tw.StepSeconds(3.5f);
  ASSERT_TRUE(s.panel->ActiveSelf());

  s.ks->SetStupenGrafiky(0);
  s.Reopen();
  s.w2->ProvedTlacitkoDolu();
  EXPECT_EQ(s.Ulozeno(), 0);
  s.w2->ProvedTlacitkoNahoru();
  EXPECT_EQ(s.Ulozeno(), 1);
  EXPECT_EQ(s.cislo->text, "1");

  // A hand-set level outside the range shows clamped.
  s.tw.StepSeconds(3.5f);
  s.prefs.SetInt(KvalitaSystem::kKlicGrafika, 40);
  s.ks->SetStupenGrafiky(40);
  s.Reopen();
  EXPECT_EQ(s.cislo->text, "4");
  // The step starts from the stored 40, not from the 4 on display; starting from the display would
  // give 3.
  s.w2->ProvedTlacitkoDolu();
  EXPECT_EQ(s.Ulozeno(), 4) << "40 - 1 clamped to the top";
}

// On stores the highest level, 4, and off stores 0. On a refresh the toggle must read as on at
// that same level 4, or it would drop back by itself when the panel reopens; level 1 reads as off.
TEST(KvalitaOvladani, TheToggleShowsOnAtTheLevelThatSwitchingItOnSets) {
  OvladaniScena s;
  s.toggle->SetIsOn(true);
  EXPECT_EQ(s.Ulozeno(), 4);
  s.tw.StepSeconds(3.5f);
  s.Reopen();
  EXPECT_TRUE(s.toggle->IsOn()) << "switched on, it still shows on when the panel opens again";
  s.toggle->SetIsOn(false);
  EXPECT_EQ(s.Ulozeno(), 0);
  s.tw.StepSeconds(3.5f);
  s.ks->SetStupenGrafiky(1);
  s.Reopen();
  EXPECT_FALSE(s.toggle->IsOn());
}

// The refresh moves sliders whose change handlers store and apply. The values are written straight
// to the preferences, so the check that no "KS: 70%" line appears shows that showing -2 did not
// also apply it.
TEST(KvalitaOvladani, RefreshNeverStoresAndSlidersShowTheirTexts) {
  OvladaniScena s;
  s.prefs.SetInt(KvalitaSystem::kKlicManualniAA, 2);
  s.prefs.SetInt(KvalitaSystem::kKlicRozliseni, -2);
  s.Reopen();
  EXPECT_FLOAT_EQ(s.aa->Value(), 2);
  EXPECT_EQ(s.aaText->text, "4x");
  EXPECT_FLOAT_EQ(s.rozliseni->Value(), -2);
  EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicManualniAA), 2);
  EXPECT_FALSE(s.tw.log.Contains("KS: 70%")) << "the refresh applies nothing";

  const char* texty[] = {"", "2x", "4x", "8x"};
  // The slider stands at 2 after the refresh, so starting from 0 makes every SetValue a real
  // change that runs the handler.
  for (int v = 0; v <= 3; ++v) {
    s.aa->SetValue(static_cast<float>(v));
    EXPECT_EQ(s.aaText->text, texty[v]);
    EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicManualniAA), v);
    EXPECT_EQ(eng::QualitySettings::Of(s.w).EffectiveSamples(), 1 << v);
  }
  // No change, as the refresh already left the slider at -2; the step to -4 is the one that stores
  // and updates the text.
  s.rozliseni->SetValue(-2);
  s.rozliseni->SetValue(-4);
  EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicRozliseni), -4);
  EXPECT_EQ(s.rozliseniText->text, "270 x 480") << "the size the scene is drawn at";
}

// The second press comes at 2 s and moves the return from 3 s to 5 s, so at 4 s the panel is still
// hidden. The finger goes down at 4 s and is still down at 7 s, when the wait is long over;
// lifting it lets the panel back within a few frames.
TEST(KvalitaOvladani, HiddenUiComesBackAfterTheLatestChangeAndTheLiftedFinger) {
  // The widget sits inside the panel it hides: the restore must not run on the widget.
  OvladaniScena s;
  s.w2->ProvedTlacitkoNahoru();
  s.tw.StepSeconds(2.0f);
  s.w2->ProvedTlacitkoNahoru();  // restarts the wait (called while hidden, as a key binding can)
  s.tw.StepSeconds(2.0f);
  EXPECT_FALSE(s.panel->ActiveSelf()) << "3 s after the latest change, not the first";
  s.w.Service<eng::Input>().EnableTouchTracking();
  eng::InputSource& vstup = s.w.Service<eng::Input>().Source();
  vstup.TouchDown(0, {100, 100});
  s.tw.StepSeconds(3.0f);
  EXPECT_FALSE(s.panel->ActiveSelf()) << "not while the finger is down";
  vstup.TouchUp(0, {100, 100});
  s.tw.Step(3);
  EXPECT_TRUE(s.panel->ActiveSelf());
  EXPECT_EQ(s.Ulozeno(), 2);
}

// A missing manager is logged but must not stop the press: the level goes from 0 to 1 and the
// quality objects are evaluated again, so the one with minimum 1 appears.
TEST(KvalitaOvladani, WithoutAManagerTheLevelIsStoredAndObjectsStillRun) {
  OvladaniScena s(/*manager=*/false, /*schovejVlastniPanel=*/false);
  eng::SceneObject& o = s.tw.Create("Objekt");
  KvalitaObjekt_V2& k = o.AddComponent<KvalitaObjekt_V2>();
  k.nastaveni.minimalniStupenGrafiky = 1;
  k.nastaveni.umozniZobrazeni = true;
  // Evaluated once at level 0 to hide it, so its return can only come from the button press.
  k.Proved();
  ASSERT_FALSE(o.ActiveSelf());
  s.w2->ProvedTlacitkoNahoru();
  EXPECT_EQ(s.Ulozeno(), 1);
  EXPECT_TRUE(s.tw.log.Contains("<color=red>KvalitaManager nebyl nalezen!</color>"));
  EXPECT_TRUE(o.ActiveSelf()) << "quality objects re-evaluated";
}

// The toggle can be used only at a level that has a Desktop entry, which here is level 2 alone.
// The entry's list is empty, so its presence is what counts, not its effects.
TEST(KvalitaOvladani, FirstGenerationExtremeToggleFollowsTheDesktopEffects) {
  KvalitaScena s;
  KvalitaSystem& ks = s.System([](KvalitaSystem& k) { k.defaultniGrafika = CpuTiery(3, 0); });
  ks.Init();
  ks.SetStupenGrafiky(0);
  s.Manager(3, [](KvalitaManager& m) {
    m.stupne[2].efekty = {{KvalitaManager::Stupne::Efekty::TypGrafiky::Desktop, {}}};
  });
  // Stored as on before the widget exists. Enabling shows that value, and the first frame then
  // switches the toggle off because level 0 does not support it.
  s.prefs.SetInt(KvalitaOvladani::kKlicExtreme, 1);
  KvalitaOvladani* w1 = nullptr;
  eng::Toggle* extreme = nullptr;
  {
    eng::World::Batch batch(s.w);
    eng::SceneObject& o = s.tw.Create("Grafika");
    eng::EnsureRectTransform(o);
    extreme = &s.tw.Create("Extreme", &o).AddComponent<eng::Toggle>();
    w1 = &o.AddComponent<KvalitaOvladani>();
    w1->extreme = extreme;
    w1->tlacitkoveNastaveni = true;
    w1->textHodnoty = &s.tw.Create("Cislo", &o).AddComponent<eng::Text>();
  }
  EXPECT_TRUE(extreme->IsOn()) << "enabled: shows the stored grafikaExtreme";
  s.tw.Step();
  EXPECT_FALSE(extreme->Interactable()) << "level 0 has no Desktop effect set";
  EXPECT_FALSE(extreme->IsOn());
  // The first press reaches level 1, which has no Desktop entry either; the second reaches level 2
  // and unlocks the toggle.
  w1->ProvedTlacitkoNahoru();
  EXPECT_FALSE(extreme->Interactable());
  w1->ProvedTlacitkoNahoru();
  EXPECT_TRUE(extreme->Interactable()) << "level 2 has one";
  EXPECT_EQ(w1->textHodnoty->text, "2");
}

}  // namespace
}  // namespace tabletop::test
