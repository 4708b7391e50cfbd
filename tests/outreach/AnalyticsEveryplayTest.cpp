/*
 * Checks what event calls send or merely log, which name a button click reports, when recording is
 * announced, and how the unsupported recording controls end up. Event tests add the manager
 * directly to a fresh world and read back the events its Analytics service has collected.
 * Recording tests register scenes instead, so their manager exists from the first Init load and
 * must outlive later loads. Preferences go in before the load that should see them, and log counts
 * add up over a whole test.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "input/AnalyticsProUdalosti.h"
#include "input/PlatformyManager.h"
#include "outreach/AnalyticsManager.h"
#include "outreach/AnalyticsTlacitko.h"
#include "outreach/EveryplayManager.h"
#include "outreach/EveryplaySdilej.h"
#include "outreach/EveryplayToggle.h"
#include "outreach/RovozavManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace tabletop::test {
namespace {

struct AnalyticsTest : ::testing::Test {
  eng::test::TestWorld t;
  AnalyticsManager* am = nullptr;
  void SetUp() override {
    t.world.Service<eng::Analytics>().writeFile = false;
    am = &t.Create("SYSTEM").AddComponent<AnalyticsManager>();
  }
  // A reference to the service's own list: events add up over a test and back() is the newest.
  // Another send may grow the vector, so don't hold an element across one.
  const std::vector<eng::Analytics::Event>& Sent() { return t.world.Service<eng::Analytics>().Sent(); }
};

TEST_F(AnalyticsTest, OverloadsSendItemsAndPointsAsFloats) {
  am->Udalost("A", "polozka", "hodnota");
  am->Udalost("B", "body", 3);
  am->Udalost("C", "polozka", "x", "body", 2.5f);
  ASSERT_EQ(Sent().size(), 3u);
  EXPECT_EQ(std::get<std::string>(Sent()[0].data.at("polozka")), "hodnota");
  // get throws unless the variant holds a double, so the int 3 must have been converted on the
  // way. Both 3 and 2.5 are exact in float, which is why plain equality works; 0.1f would not
  // equal 0.1.
  EXPECT_EQ(std::get<double>(Sent()[1].data.at("body")), 3.0);
  EXPECT_EQ(std::get<std::string>(Sent()[2].data.at("polozka")), "x");
  EXPECT_EQ(std::get<double>(Sent()[2].data.at("body")), 2.5);
  EXPECT_TRUE(t.log.Contains("Analytics: C | body | 2.5"));
  // The lower subsystems reach it by type.
  EXPECT_TRUE(PosliUdalostAnalytiky(t.world, "Otevri web", "Android", "Web"));
  EXPECT_EQ(Sent().back().name, "Otevri web");
}

TEST_F(AnalyticsTest, InsideTheEditorEventsAreOnlyLogged) {
  // SetUp has already created the manager, so the flag has to be read at send time for this to
  // pass.
  t.world.App().isEditor = true;
  am->Udalost("A", "polozka", "hodnota");
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(t.log.Contains("Analytics: A | polozka | hodnota"));
}

TEST_F(AnalyticsTest, ButtonItemNames) {
  AnalyticsTlacitko& b = t.Create("Tlacitko Hrat").AddComponent<AnalyticsTlacitko>();
  struct Case {
    AnalyticsTlacitko::TypPolozky typ;
    std::string vlastni;
    std::string ocekavano;
  };
  const std::vector<Case> cases = {
      {AnalyticsTlacitko::TypPolozky::JmenoObjektu, "", "Tlacitko Hrat"},
      {AnalyticsTlacitko::TypPolozky::PlayerPrefsInt, "", "0"},  // a missing key
      {AnalyticsTlacitko::TypPolozky::Vlastni, "Moje", "Moje"},
      {static_cast<AnalyticsTlacitko::TypPolozky>(7), "", ""},
  };
  // The key is named but has no stored value yet, so the second case gives 0; the same key gives
  // 42 once it is written below.
  b.nazevPolozky.PPIntKlic = "Skore";
  for (const Case& c : cases) {
    b.nazevPolozky.typPolozky = c.typ;
    b.nazevPolozky.vlastni = c.vlastni;
    b.Proved();
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back().name, "OnClickTlacitko");
    // The item name is the key of the event data and the click word is its value, so a wrong name
    // makes at() throw.
    EXPECT_EQ(std::get<std::string>(Sent().back().data.at(c.ocekavano)), "Kliknuto") << c.ocekavano;
  }
  eng::Prefs(t.world).SetInt("Skore", 42);
  b.nazevPolozky.typPolozky = AnalyticsTlacitko::TypPolozky::PlayerPrefsInt;
  EXPECT_EQ(b.JmenoPolozky(), "42");
}

struct EveryplayTest : ::testing::Test {
  eng::test::TestWorld t;
  EveryplayManager* ep = nullptr;
  void SetUp() override {
    t.world.Scenes().Register("Init", [this](eng::World& w) {
      // Keeps a second Init load from adding another manager and moving ep to it.
      if (ep == nullptr) ep = &w.CreateObject("SYSTEM").AddComponent<EveryplayManager>();
    });
    t.world.Scenes().Register("Sandbox", nullptr);
  }
  void Nacti(const char* scena) {
    t.world.Scenes().LoadScene(scena);
    t.Step();
  }
};

TEST_F(EveryplayTest, AutoRecordingIsLoggedOnlyWhenSwitchedOnAndNotExcluded) {
  eng::Prefs(t.world).SetInt("everyplay", 1);
  Nacti("Init");
  EXPECT_EQ(t.log.Count("EPManager: Autonahravani"), 0) << "Init is excluded";
  // The count covers the whole test: 0 after Init, 1 after this load, and still 1 after the next
  // load with the preference at 0.
  Nacti("Sandbox");
  EXPECT_EQ(t.log.Count("EPManager: Autonahravani"), 1) << "the manager survived the load";
  eng::Prefs(t.world).SetInt("everyplay", 0);
  Nacti("Sandbox");
  EXPECT_EQ(t.log.Count("EPManager: Autonahravani"), 1);
  ep->NastavMetadata(7);
  EXPECT_EQ(ep->MetadataHodnota(), "7");
  ep->NastavMetadata(1.5f);
  EXPECT_EQ(ep->MetadataHodnota(), "1.5");
  EXPECT_TRUE(ep->Init());
}

TEST(EveryplayOvladani, TheToggleIsUnsupportedAndTheShareButtonStaysHidden) {
  eng::test::TestWorld t;
  EveryplaySdilej* sdilej = nullptr;
  eng::SceneObject* pomocny = nullptr;
  // The lambda captures by reference and runs when the scene is built, so sdilej and pomocny stay
  // null until the load below has happened.
  t.world.Scenes().Register("S", [&](eng::World& w) {
    eng::SceneObject& s = w.CreateObject("EP Sdilej");
    s.AddComponent<eng::Button>();
    sdilej = &s.AddComponent<EveryplaySdilej>();
    sdilej->kdyzVypnuto = EveryplaySdilej::KdyzVypnuto::Deaktivuj;
    pomocny = &w.CreateObject("Popisek");
    eng::SceneObject& o = w.CreateObject("EP Toggle");
    o.AddComponent<eng::Toggle>();
    EveryplayToggle& tg = o.AddComponent<EveryplayToggle>();
    tg.nepodporovane.chovani = EveryplayToggle::Chovani::Deinteraktivuj;
    tg.nepodporovane.schovejPomocne = {pomocny};
    tg.everyplaySdilej = sdilej;
  });
  t.world.Scenes().LoadScene("S");
  t.Step();
  EveryplayToggle* tg = t.world.FindObjectOfType<EveryplayToggle>();
  ASSERT_NE(tg, nullptr);
  EXPECT_FALSE(sdilej->Owner().ActiveSelf());
  EXPECT_FALSE(tg->Owner().GetComponent<eng::Toggle>()->Interactable());
  EXPECT_FALSE(pomocny->ActiveSelf());
  tg->Proved();
  EXPECT_FALSE(sdilej->Owner().ActiveSelf()) << "shown and hidden again";
  EXPECT_FALSE(sdilej->Owner().GetComponent<eng::Button>()->Interactable()) << "recording is off";
}

TEST(RovozavManager, SurvivesLoads) {
  eng::test::TestWorld t;
  t.world.Scenes().Register(
      "A", [](eng::World& w) { w.CreateObject("R").AddComponent<RovozavManager>().androidCID = "123"; });
  t.world.Scenes().Register("B", nullptr);
  t.world.Scenes().LoadScene("A");
  t.Step();
  t.world.Scenes().LoadScene("B");
  t.Step(2);
  // Scene B creates nothing, so finding 123 through the static instance means the object from A is
  // still alive.
  ASSERT_TRUE(RovozavManager::instance);
  EXPECT_EQ(RovozavManager::instance->androidCID, "123");
}

}  // namespace
}  // namespace tabletop::test
