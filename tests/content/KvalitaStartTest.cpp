// The quality system in the game's start-up: the first launch's benchmark between "Init" and
// "Menu", the level of each shipped profile, safe quality after launches that never reached the
// menu, and the graphics cards of the menu and the sandbox settings.
#include "MenuWorld.h"
#include "content/KvalitaObsah.h"
#include "gui/DialogManager.h"
#include "quality/KvalitaManager.h"
#include "quality/KvalitaSystem.h"

namespace tabletop::test {
namespace {

// A run of the game whose data starts empty (or with `ulozeno` stored).
struct PrvniSpusteni : MenuWorld {
  explicit PrvniSpusteni(const char* profil = "phone") {
    eng::Prefs(world).DeleteAll();
    eng::Prefs(world).SetInt(VR_System::kKlicZobrazeno, 1);  // the viewer question answered: no detour
    eng::DeviceProfileResult p = eng::LoadDeviceProfile(profil);
    EXPECT_TRUE(p) << p.error;
    if (p) world.Service<eng::Device>().SetProfile(*p.profile);
  }
  int Ulozeno(const char* klic) { return eng::Prefs(world).GetInt(klic); }
};

TEST(KvalitaStart, TheFirstLaunchMeasuresThenTheMenuAndTheSecondGoesStraightThere) {
  PrvniSpusteni m;
  m.world.Scenes().LoadScene(content::kInitScene);
  ASSERT_TRUE(m.StepUntilActive(content::kBenchmarkScene, 10));
  EXPECT_EQ(m.Ulozeno(KvalitaSystem::kKlicBenchmarkProveden), 1) << "stored before the benchmark scene loads";
  EXPECT_TRUE(m.tw.log.Contains("Benchmark testuji [5]"));
  ASSERT_TRUE(m.StepUntilActive(content::kMenuScene, 60 * 30));
  EXPECT_EQ(m.loads, (std::vector<std::string>{"Init", "Benchmark", "Menu"}));
  EXPECT_TRUE(m.tw.log.Contains("Benchmark nastavuji ["));
  EXPECT_EQ(m.tw.log.ErrorCount(), 0);

  // The next launch, on the same data: straight to the menu.
  PrvniSpusteni znovu;
  for (const std::string& klic : eng::Prefs(m.world).Keys()) {
    if (auto v = eng::Prefs(m.world).Read(klic)) eng::Prefs(znovu.world).Write(klic, *v);
  }
  znovu.world.Scenes().LoadScene(content::kInitScene);
  ASSERT_TRUE(znovu.StepUntilActive(content::kMenuScene, 10));
  EXPECT_EQ(znovu.loads, (std::vector<std::string>{"Init", "Menu"}));
}

// The level under test, the results log and the levels' names are in the player's language.
TEST(KvalitaStart, TheBenchmarkNamesItsLevelsInThePlayersLanguage) {
  struct Case {
    const char* profil;
    const char* petka;
    const char* ctyrka;
  };
  const Case cases[] = {{"phone", "Ultra", "Very high"},
                        {"phone-cs", "Ultra", "Velmi vysoká"},
                        {"phone-ru", "Ультра", "Очень высокая"},
                        {"phone-ja", "ウルトラ", "最高"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profil);
    PrvniSpusteni m(c.profil);
    m.world.Scenes().LoadScene(content::kInitScene);
    ASSERT_TRUE(m.StepUntilActive(content::kBenchmarkScene, 10));
    const KvalitaManager* manager = m.world.FindObjectOfType<KvalitaManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->stupne.size(), 6u);
    EXPECT_EQ(manager->stupne[4].popis, c.ctyrka);
    m.tw.Step(2);
    const eng::SceneObject* uroven = m.world.Find("UI/Karta/Uroven");
    ASSERT_NE(uroven, nullptr);
    EXPECT_EQ(uroven->GetComponent<eng::Text>()->text, c.petka) << "level 5 under test";
    for (int i = 0; i < 60 * 30 && !m.tw.log.Contains("Benchmark nastavuji ["); ++i) m.tw.Step();
    const eng::SceneObject* log = m.world.Find("UI/Karta/FPSLog");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GetComponent<eng::Text>()->text.rfind(std::string(c.petka) + " <color=white>/</color>", 0), 0u)
        << log->GetComponent<eng::Text>()->text;
  }
}

TEST(KvalitaStart, EachShippedProfileGetsItsOwnLevelAndTelevisionsNeverMeasure) {
  struct Case {
    const char* profil;
    int stupen;
    bool benchmark;
  };
  const Case cases[] = {{"phone", 5, true},   {"tablet", 4, true},     {"phone-nogyro", 3, true},
                        {"shield", 2, false}, {"androidtv", 1, false}, {"phone-noar", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profil);
    PrvniSpusteni m(c.profil);
    m.world.Scenes().LoadScene(content::kInitScene);
    m.tw.Step(2);  // the system manager's first frame: Init
    EXPECT_TRUE(m.tw.log.Contains("KvalitaSystem CPU: "));
    EXPECT_EQ(m.Ulozeno(KvalitaSystem::kKlicGrafika), c.stupen);
    EXPECT_EQ(m.Ulozeno(KvalitaSystem::kKlicPrvniSpusteni), 1);
    m.tw.Step(4);
    EXPECT_TRUE(m.tw.log.Contains("KvalitaManager: Stupen [")) << "the next scene's manager applies it";
    EXPECT_EQ(m.Active() == content::kBenchmarkScene, c.benchmark);
  }
}

TEST(KvalitaStart, LaunchesThatNeverReachedTheMenuDropToSafeQualityOnce) {
  PrvniSpusteni m;
  eng::PrefStore& prefs = eng::Prefs(m.world);
  prefs.SetInt(KvalitaSystem::kKlicBenchmarkProveden, 1);
  prefs.SetInt(KvalitaSystem::kKlicPrvniSpusteni, 1);
  prefs.SetInt(KvalitaSystem::kKlicGrafika, 4);
  prefs.SetInt(KvalitaSystem::kKlicPocetSpusteni, 2);  // two launches ended in "Init"
  m.world.Scenes().LoadScene(content::kInitScene);
  m.tw.Step();
  ASSERT_NE(DialogManager::instance.Get(), nullptr);
  // The quality system sits after the dialog manager on "SYSTEM": the message met an awake one.
  ASSERT_EQ(DialogManager::instance->ExistujiciOkna().size(), 1u);
  EXPECT_EQ(DialogManager::instance->ExistujiciOkna()[0]->dialogText->text,
            "QUALITY HAS BEEN DECREASED DUE TO SOME ISSUES");
  EXPECT_EQ(prefs.GetInt(KvalitaSystem::kKlicGrafika), 0);
  ASSERT_TRUE(m.StepUntilActive(content::kMenuScene, 10));
  EXPECT_EQ(prefs.GetInt(KvalitaSystem::kKlicProsla), 1);
}

TEST(KvalitaStart, HandSetStoredValuesCrashNothingAndShowClamped) {
  for (int spatne : {-9, 1 << 30}) {
    SCOPED_TRACE(spatne);
    MenuWorld m;
    eng::PrefStore& prefs = eng::Prefs(m.world);
    prefs.SetInt(KvalitaSystem::kKlicPrvniSpusteni, 1);
    prefs.SetInt(KvalitaSystem::kKlicGrafika, spatne);
    prefs.SetInt(KvalitaSystem::kKlicRozliseni, spatne);
    prefs.SetString(KvalitaSystem::kKlicManualniAA, "osm");
    ASSERT_TRUE(m.StartFromInit());
    m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
    m.Tap("GUI/Nastaveni/Grafika Tlacitko");
    EXPECT_EQ(m.TextOf("GUI/Grafika Panel/Karta/Grafika/Stupen/Cislo"), spatne < 0 ? "0" : "5");
    m.Tap("GUI/Grafika Panel/Karta/Grafika/Stupen/Nahoru");
    EXPECT_EQ(prefs.GetInt(KvalitaSystem::kKlicGrafika), spatne < 0 ? 0 : 5) << "stored + 1, clamped";
    EXPECT_EQ(m.tw.log.ErrorCount(), 0);
  }
}

}  // namespace
}  // namespace tabletop::test
