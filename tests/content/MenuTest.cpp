// The menu's actions: Play loads the sandbox through the loading panel, the settings widgets
// store their keys, Back and Quit.
#include "MenuWorld.h"
#include "content/DioramaScene.h"
#include "flow/VypnutiManager.h"
#include "gui/GUISliderNastaveni.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdvertSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace tabletop;
using tabletop::test::MenuWorld;

namespace {

TEST(Menu, PlayLoadsTheSandboxThroughTheLoadingPanel) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  eng::InputSource& in = m.world.Service<eng::Input>().Source();
  eng::SceneObject* hrat = m.Find("GUI/Hlavni Panel/Hrat");
  ASSERT_NE(hrat, nullptr);
  const eng::Vec2 p = m.Centre(*hrat);
  in.TouchDown(0, p);
  m.tw.Step();
  in.TouchUp(0, p);
  m.tw.Step();  // the click: the loading panel shows, the load waits for the end of the frame
  EXPECT_EQ(m.CurrentPanel(), content::kNacitaniPanel);
  EXPECT_EQ(m.Active(), content::kMenuScene);
  EXPECT_EQ(m.TextOf("GUI/Nacitani/Text"), "Loading…");
  ASSERT_TRUE(m.StepUntilActive(content::kSandboxScene, 3));
  EXPECT_NE(m.Find("Sandbox Stand-in"), nullptr);
  EXPECT_NE(m.Find(content::kSystemObject), nullptr) << "the system object goes along";
  EXPECT_EQ(m.Find("GUI"), nullptr) << "the menu is gone";
  EXPECT_EQ(m.loads.back(), content::kSandboxScene);
  // The menu's event system went with the menu; the sandbox's canvas made its own.
  std::vector<eng::EventSystem*> es = m.world.FindObjectsOfType<eng::EventSystem>(true);
  ASSERT_EQ(es.size(), 1u);
  EXPECT_EQ(es[0]->Owner().GetScene(), m.world.Scenes().ActiveScene());
}

TEST(Menu, ControlSetButtonsStoreTheChoiceAndMarkIt) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  ASSERT_EQ(m.CurrentPanel(), content::kNastaveniPanel);
  eng::PrefStore& prefs = eng::Prefs(m.world);
  const std::string radek = "GUI/Nastaveni/Karta/Ovladani/";
  EXPECT_FALSE(prefs.HasKey("Ovladani")) << "nothing is chosen for the player";
  EXPECT_EQ(m.Find(radek + "Posuvniky/Vybrano"), nullptr);
  EXPECT_EQ(m.Find(radek + "Tlacitka/Vybrano"), nullptr);

  struct Case {
    const char* button;
    int stored;
    const char* marked;
    const char* unmarked;
  };
  const Case cases[] = {{"Posuvniky", 1, "Posuvniky", "Tlacitka"}, {"Tlacitka", 0, "Tlacitka", "Posuvniky"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    m.Tap(radek + c.button);
    EXPECT_EQ(prefs.GetInt("Ovladani", -1), c.stored);
    EXPECT_NE(m.Find(radek + c.marked + "/Vybrano"), nullptr);
    EXPECT_EQ(m.Find(radek + c.unmarked + "/Vybrano"), nullptr);
  }

  // The choice is shown again the next time the menu comes up.
  m.world.Scenes().LoadScene(content::kMenuScene);
  m.tw.Step(2);
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  EXPECT_NE(m.Find(radek + "Tlacitka/Vybrano"), nullptr);
  EXPECT_EQ(m.Find(radek + "Posuvniky/Vybrano"), nullptr);
}

TEST(Menu, SensitivitySliderStoresItsValueAndShowsIt) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  eng::PrefStore& prefs = eng::Prefs(m.world);
  EXPECT_FLOAT_EQ(prefs.GetFloat(content::kKlicCitlivostRizeni), 1.0f) << "the default is written on the first show";
  eng::SceneObject* o = m.Find("GUI/Nastaveni/Karta/Citlivost/Slider");
  ASSERT_NE(o, nullptr);
  eng::Slider* slider = o->GetComponent<eng::Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(m.TextOf("GUI/Nastaveni/Karta/Citlivost/Hodnota"), "100%");

  // A tap at the right end of the track sets the maximum.
  auto c = o->GetComponent<eng::RectTransform>()->GetWorldCorners();
  m.TapAt({c[2].x - 2, (c[0].y + c[2].y) / 2});
  EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
  EXPECT_FLOAT_EQ(prefs.GetFloat(content::kKlicCitlivostRizeni), 2.0f);
  EXPECT_EQ(m.TextOf("GUI/Nastaveni/Karta/Citlivost/Hodnota"), "200%");
  // ... and at the left end the minimum.
  m.TapAt({c[0].x + 2, (c[0].y + c[2].y) / 2});
  EXPECT_FLOAT_EQ(prefs.GetFloat(content::kKlicCitlivostRizeni), 0.5f);
}

TEST(Menu, CruiseToggleStoresItsKeyAndShowsIt) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  eng::PrefStore& prefs = eng::Prefs(m.world);
  const std::string path = "GUI/Nastaveni/Karta/Tempomat";
  eng::Toggle* toggle = m.Find(path)->GetComponent<eng::Toggle>();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(prefs.GetInt(content::kKlicPinPlynu, -1), 0) << "the default is written on the first show";

  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    m.Tap(path);  // the whole row takes the tap
    EXPECT_EQ(toggle->IsOn(), on);
    EXPECT_EQ(prefs.GetInt(content::kKlicPinPlynu, -1), on ? 1 : 0);
    EXPECT_EQ(m.Find(path + "/Box/KnobZapnuto")->GetComponent<eng::Image>()->Enabled(), on);
    EXPECT_EQ(m.Find(path + "/Box/KnobVypnuto")->GetComponent<eng::Image>()->Enabled(), !on);
  }
}

TEST(Menu, ArToggleSwitchesTheModeThroughTheArMenuAndReloads) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  ASSERT_FALSE(AR_System::MamAR());
  EXPECT_EQ(m.Find("GUI/Hlavni Panel/Zahlavi/AR Znacka"), nullptr) << "the badge shows only in AR mode";
  eng::PrefStore& prefs = eng::Prefs(m.world);

  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
    eng::Toggle* toggle = m.Find("GUI/Nastaveni/Karta/AR")->GetComponent<eng::Toggle>();
    EXPECT_EQ(toggle->IsOn(), !on) << "the toggle shows the stored mode";
    const size_t loadsBefore = m.loads.size();
    m.Tap("GUI/Nastaveni/Karta/AR");
    EXPECT_EQ(prefs.GetInt(AR_System::kKlicARSystem, -1), on ? 1 : 0);
    EXPECT_EQ(AR_System::MamAR(), on);
    m.tw.Step();  // the reload queued by the click is carried out
    ASSERT_EQ(m.loads.size(), loadsBefore + 1) << "one reload per change";
    EXPECT_EQ(m.loads.back(), content::kMenuScene);
    m.tw.Step();
    EXPECT_EQ(m.CurrentPanel(), content::kHlavniPanel);
    EXPECT_EQ(m.Find("GUI/Hlavni Panel/Zahlavi/AR Znacka") != nullptr, on);
  }
  const size_t loadsAfter = m.loads.size();
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  m.tw.Step(10);
  EXPECT_EQ(m.loads.size(), loadsAfter) << "showing the stored state does not reload again";
}

TEST(Menu, ArToggleShowsTheStoredModeAndWritesNoDefault) {
  MenuWorld m;
  eng::Prefs(m.world).SetInt(AR_System::kKlicARSystem, 1);
  ASSERT_TRUE(m.StartFromInit());
  EXPECT_TRUE(AR_System::MamAR()) << "read by the system object at start";
  const size_t loads = m.loads.size();
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  m.tw.Step(5);
  EXPECT_TRUE(m.Find("GUI/Nastaveni/Karta/AR")->GetComponent<eng::Toggle>()->IsOn());
  EXPECT_EQ(m.loads.size(), loads) << "showing the stored state is no change";

  MenuWorld fresh;
  ASSERT_TRUE(fresh.StartFromInit());
  fresh.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  EXPECT_FALSE(eng::Prefs(fresh.world).HasKey(AR_System::kKlicARSystem));
  EXPECT_FALSE(AR_System::MamAR());
}

TEST(Menu, BackLeavesTheSettingsAndAsksBeforeQuitting) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  ASSERT_EQ(m.CurrentPanel(), content::kNastaveniPanel);
  m.PressKey(eng::Key::Escape);
  EXPECT_EQ(m.CurrentPanel(), content::kHlavniPanel) << "Back in the settings is their Back button";
  m.tw.Step(6);
  EXPECT_EQ(m.Find("GUI/Hlavni Panel/Vypnuti/Vypnuti Dialog"), nullptr) << "the same Back does not also ask to quit";

  // Back on the main panel asks; Stay cancels; Quit asks and then quits.
  m.PressKey(eng::Key::Escape);
  ASSERT_NE(m.Find("GUI/Hlavni Panel/Vypnuti/Vypnuti Dialog"), nullptr);
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Vypnuti/Vypnuti Dialog/Karta/Otazka"), "Quit the game?");
  m.Tap("GUI/Hlavni Panel/Vypnuti/Vypnuti Dialog/Karta/Zustat");
  EXPECT_EQ(m.Find("GUI/Hlavni Panel/Vypnuti/Vypnuti Dialog"), nullptr);
  EXPECT_FALSE(m.world.App().QuitRequested());

  m.Tap("GUI/Hlavni Panel/Vypnout");
  ASSERT_NE(m.Find("GUI/Hlavni Panel/Vypnuti/Vypnuti Dialog"), nullptr);
  m.Tap("GUI/Hlavni Panel/Vypnuti/Vypnuti Dialog/Karta/Ano");
  EXPECT_TRUE(m.world.App().QuitRequested());
}

// The banner at the bottom of the main menu would lie over the settings' Back button: it is
// hidden while the settings show and comes back with the main panel; the ready-made track,
// whose sliders are at the bottom, has none.
TEST(Menu, TheBannerStepsAsideForTheSettings) {
  MenuWorld m;
  m.world.Scenes().Register(content::kDioramaScene, content::BuildDiorama);
  ASSERT_TRUE(m.StartFromInit());
  const eng::AdvertSdk& reklamy = m.world.Service<eng::AdvertSdk>();
  for (int i = 0; i < 600 && !reklamy.IsBannerShowing(); ++i) m.tw.Step();
  ASSERT_TRUE(reklamy.IsBannerShowing()) << "the main menu shows the banner";
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  ASSERT_EQ(m.CurrentPanel(), content::kNastaveniPanel);
  m.tw.Step(30);
  EXPECT_FALSE(reklamy.IsBannerShowing()) << "not over the settings' Back";
  m.Tap("GUI/Nastaveni/Zpet");
  ASSERT_EQ(m.CurrentPanel(), content::kHlavniPanel);
  for (int i = 0; i < 60 && !reklamy.IsBannerShowing(); ++i) m.tw.Step();
  EXPECT_TRUE(reklamy.IsBannerShowing()) << "back with the main panel";
  // Nor does it lie over the ready-made track's sliders.
  m.Tap("GUI/Hlavni Panel/Diorama");
  ASSERT_TRUE(m.StepUntilActive(content::kDioramaScene, 300));
  m.tw.Step(30);
  EXPECT_FALSE(reklamy.IsBannerShowing()) << "not over the track's Turn slider";
}

// "More games" keeps the banner: its buttons stand above the banner's strip along the bottom
// edge (5 % of the screen's height, as the renderer draws it).
TEST(Menu, MoreGamesButtonsStandAboveTheBanner) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  const eng::AdvertSdk& reklamy = m.world.Service<eng::AdvertSdk>();
  for (int i = 0; i < 600 && !reklamy.IsBannerShowing(); ++i) m.tw.Step();
  m.Tap("Dalsi Hry");
  m.tw.Step(30);
  ASSERT_TRUE(reklamy.IsBannerShowing());
  const float pruh = 0.05f * static_cast<float>(m.world.Service<eng::Screen>().height);
  for (const char* jmeno : {"GUI/Selfpromo Panel/Zpet", "GUI/Selfpromo Panel/Web Tvurce"}) {
    eng::SceneObject* o = m.Find(jmeno);
    ASSERT_NE(o, nullptr) << jmeno;
    EXPECT_GT(o->GetComponent<eng::RectTransform>()->GetWorldCorners()[0].y, pruh) << jmeno;
  }
}

}  // namespace
