/*
 * Checks when the rate and donate reminders open, judged by how often the sandbox has been loaded.
 * One OtravnyBeh stands for one run of the game: a new world over a preference store in the test's
 * own directory, so counts pass from run to run within a test but not between tests. A test sets
 * nastav first, then calls Nacti, which rebuilds the panels and the manager and reports the
 * reminder on screen.
 */
#include <gtest/gtest.h>

#include "PanelScene.h"
#include "SelfPromoScene.h"
#include "input/PlatformyManager.h"
#include "outreach/OtravnyManager.h"
#include "outreach/ReklamaManager.h"
#include "prefs/EncryptedPlayerPrefs.h"

namespace tabletop::test {
namespace {

// One run of the game: a "Sandbox" scene with a panel manager (main, rate, donate panels) and
// the reminder manager; the preference file in adresar carries the counts between runs.
struct OtravnyBeh {
  eng::test::TestWorld t;
  PanelScena ui;
  OtravnyManager* om = nullptr;
  // Runs last in the scene builder on each load, so it overrides the defaults set there. It has to
  // be assigned before the load it should affect; left empty, it is skipped.
  std::function<void(OtravnyManager&)> nastav;

  explicit OtravnyBeh(const std::filesystem::path& adresar) {
    t.world.Service<eng::Preferences>().Use(std::make_unique<eng::SqlitePrefStore>(adresar));
    t.world.Scenes().Register("Sandbox", [this](eng::World& w) {
      ui = PostavPanely(w, {"Hlavni Panel", "Rate Panel", "Donate Panel"});
      om = &w.CreateObject("OtravnyManager").AddComponent<OtravnyManager>();
      om->typTestu = OtravnyManager::TypTestu::PocetNacteni;
      om->typPanelu = {OtravnyManager::TypPanelu::Rate, OtravnyManager::TypPanelu::Donate};
      om->panelManager = ui.manager;
      om->ratePanel = ui.panely[1];
      om->donatePanel = ui.panely[2];
      if (nastav) nastav(*om);
    });
  }
  // Loads the sandbox and returns the reminder shown ("" for none).
  std::string Nacti() {
    t.world.Scenes().LoadScene("Sandbox");
    t.Step(3);
    const PanelManager::Panely* p = ui.manager->SoucasnyPanel();
    const std::string jmeno = p != nullptr ? p->JmenoPanelu() : "";
    return jmeno == "Hlavni Panel" ? "" : jmeno;
  }
};

struct OtravnyTest : ::testing::Test {
  std::filesystem::path adresar = NovyAdresar("tt-otravny");
  // Runs after the test body, when its OtravnyBeh objects are already destroyed and their stores
  // no longer use the directory.
  void TearDown() override { std::filesystem::remove_all(adresar); }
};

TEST_F(OtravnyTest, RateOnTheThirdLoadDonateOnTheFifthNeverBothInARun) {
  {
    OtravnyBeh b(adresar);
    EXPECT_EQ(b.Nacti(), "");
    // False is a decision against the reminder; an empty optional would mean that none has been
    // made yet.
    EXPECT_EQ(b.om->ZobrazujiOtravnyRate(), false);
    EXPECT_EQ(b.om->ZobrazujiOtravnyDonate(), false);
    EXPECT_TRUE(b.ui.manager->MuzuZobrazitPanel()) << "both decided: the panel manager goes on";
    EXPECT_EQ(b.Nacti(), "");
    EXPECT_EQ(b.Nacti(), "Rate Panel");
    EXPECT_EQ(b.Nacti(), "") << "at most one per installation";
    EXPECT_EQ(b.Nacti(), "") << "the 5th load, but a reminder was shown in this run";
  }
  // The first run ended with its block, so this one opens the same store with the count at 5. The
  // two loads below make it 6 and 7.
  OtravnyBeh b(adresar);
  EXPECT_EQ(b.Nacti(), "Donate Panel") << "the next run, past the 5th load";
  EXPECT_EQ(b.Nacti(), "");
  EXPECT_EQ(b.t.world.Service<eng::Preferences>().Store().GetInt("otravnyManager_pocetNacteni"), 7);
}

TEST_F(OtravnyTest, RateLaterComesBackInTheNextRunOnly) {
  auto nastav = [](OtravnyManager& m) { m.typPanelu = {OtravnyManager::TypPanelu::Rate}; };
  {
    OtravnyBeh b(adresar);
    b.nastav = nastav;
    b.Nacti();
    b.Nacti();
    ASSERT_EQ(b.Nacti(), "Rate Panel");
    // Without this answer the rate reminder would be used up. The load after it is the 4th and
    // still belongs to this run; the next run starts with the 5th and shows the panel again.
    b.om->ProvedRatePozdeji();
    EXPECT_EQ(b.Nacti(), "");
  }
  OtravnyBeh b(adresar);
  b.nastav = nastav;
  EXPECT_EQ(b.Nacti(), "Rate Panel");
}

TEST_F(OtravnyTest, NoRateOnATelevisionNoDonateWithAdvertsOff) {
  OtravnyBeh b(adresar);
  // Starts the count past the 3rd and 5th load, so the number of loads can't be what holds the
  // reminders back.
  b.t.world.Service<eng::Preferences>().Store().SetInt("otravnyManager_pocetNacteni", 10);
  PlatformyManager::_tv = true;
  EncryptedPlayerPrefs::SetInt(b.t.world, ReklamaManager::kKlicDeaktivace, 1);
  b.t.Create("SYSTEM").AddComponent<ReklamaManager>();
  EXPECT_EQ(b.Nacti(), "");
  EXPECT_EQ(b.om->ZobrazujiOtravnyRate(), false);
  EXPECT_EQ(b.om->ZobrazujiOtravnyDonate(), false);
}

TEST_F(OtravnyTest, TheLevelTestLogsAndDecidesFalse) {
  OtravnyBeh b(adresar);
  b.nastav = [](OtravnyManager& m) { m.typTestu = OtravnyManager::TypTestu::PocetSplnenychLevelu; };
  b.t.world.Service<eng::Preferences>().Store().SetInt("otravnyManager_pocetNacteni", 10);
  EXPECT_EQ(b.Nacti(), "");
  // One line is expected for each of the two reminder types in typPanelu.
  EXPECT_EQ(b.t.log.Count("OM: Testuji LevelManager"), 2);
  EXPECT_EQ(b.om->ZobrazujiOtravnyRate(), false);
  EXPECT_EQ(b.om->ZobrazujiOtravnyDonate(), false);
}

TEST_F(OtravnyTest, UndecidedUntilTheFirstPanelIsShown) {
  OtravnyBeh b(adresar);
  b.nastav = [](OtravnyManager& m) { m.autoProvadeni = false; };
  b.Nacti();
  EXPECT_FALSE(b.om->ZobrazujiOtravnyRate().has_value());
  // The panel manager waits for a decision, so with automatic running off it stays blocked until
  // ProvedOtravnyManager is called by hand.
  EXPECT_FALSE(b.ui.manager->MuzuZobrazitPanel());
  b.om->ProvedOtravnyManager();
  b.t.Step();
  EXPECT_TRUE(b.ui.manager->MuzuZobrazitPanel());
}

// A scene that asks for another one on creation (as a directly started level's bootstrap does)
// is gone before its first frame is over: that visit is not counted.
struct OdchodPriVytvoreni : eng::Component {
  void Awake() override { GetWorld().Scenes().LoadScene("Menu"); }
};

TEST_F(OtravnyTest, AVisitCutShortByALoadIsNotCounted) {
  OtravnyBeh b(adresar);
  b.t.world.Scenes().Register("Menu", nullptr);
  b.nastav = [](OtravnyManager& m) { m.Owner().AddComponent<OdchodPriVytvoreni>(); };
  b.t.world.Scenes().LoadScene("Sandbox");
  b.t.Step(3);  // the sandbox's panels are gone by now: only the store is read
  EXPECT_EQ(b.t.world.Service<eng::Preferences>().Store().GetInt("otravnyManager_pocetNacteni"), 0);
}

}  // namespace
}  // namespace tabletop::test
