// The analytics events sent by the lower subsystems: platform statistics and the web button.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "flow/NactiScenuInit.h"
#include "gui/GUIOtevriWeb.h"
#include "input/PlatformyManager.h"
#include "outreach/AnalyticsManager.h"
#include "platform/services/Analytics.h"

namespace tabletop::test {
namespace {

// The "Init" scene builds a SYSTEM object holding the analytics sender and, if sNacitacem is set,
// a loader naming "Menu" as the scene to wait for. The builder captures this and reads the flag
// when "Init" is loaded, so a test can still clear it after SetUp has run.
struct StatistikaTest : ::testing::Test {
  eng::test::TestWorld t;
  bool sNacitacem = true;
  void SetUp() override {
    t.world.Service<eng::Analytics>().writeFile = false;
    t.world.Scenes().Register("Init", [this](eng::World& w) {
      eng::SceneObject& system = w.CreateObject("SYSTEM");
      system.AddComponent<PlatformyManager>();
      system.AddComponent<AnalyticsManager>();
      if (sNacitacem) system.AddComponent<NactiScenuInit>().scena.nactena = "Menu";
    });
    t.world.Scenes().Register("Jina", nullptr);
    t.world.Scenes().Register("Menu", nullptr);
  }
  // Picks the "Platforma" events out of what was sent, in sending order. at() and std::get throw
  // when "Typ" is missing or not a string, so a malformed event fails the test.
  std::vector<std::string> Platformy() {
    std::vector<std::string> out;
    for (const auto& e : t.world.Service<eng::Analytics>().Sent())
      if (e.name == "Platforma") out.push_back(std::get<std::string>(e.data.at("Typ")));
    return out;
  }
  void Projdi() {
    t.world.Scenes().LoadScene("Init");
    t.Step(3);
    EXPECT_TRUE(Platformy().empty()) << "not before the loader's scene is active";
    t.world.Scenes().LoadScene("Jina");
    t.Step(3);
    EXPECT_TRUE(Platformy().empty());
    t.world.Scenes().LoadScene("Menu");
    t.Step(3);
    // A second load of "Menu" gives a repeated event its chance to appear; the list would then
    // hold two entries.
    t.world.Scenes().LoadScene("Menu");
    t.Step(3);
  }
};

TEST_F(StatistikaTest, NormalOnceTheLoadersSceneIsActive) {
  Projdi();
  EXPECT_EQ(Platformy(), std::vector<std::string>{"Normal"}) << "once per run";
}

TEST_F(StatistikaTest, TvOnATelevision) {
  t.world.Scenes().LoadScene("Init");
  t.Step();
  // Set after "Init" has run and before "Menu" loads, so the event has to pick the value up late.
  PlatformyManager::_tv = true;
  t.world.Scenes().LoadScene("Menu");
  t.Step(3);
  EXPECT_EQ(Platformy(), std::vector<std::string>{"TV"});
}

TEST_F(StatistikaTest, NothingWithoutAFirstSceneLoader) {
  sNacitacem = false;
  t.world.Scenes().LoadScene("Init");
  t.Step();
  t.world.Scenes().LoadScene("Menu");
  t.Step(3);
  EXPECT_TRUE(Platformy().empty());
}

TEST(OtevriWeb, SendsAndroidWithTheButtonName) {
  eng::test::TestWorld t;
  t.world.Service<eng::Analytics>().writeFile = false;
  t.Create("SYSTEM").AddComponent<AnalyticsManager>();
  GUIOtevriWeb& web = t.Create("Web Tlacitko").AddComponent<GUIOtevriWeb>();
  web.webAndroid = "https://www.tabletop-drive.example";
  web.Proved();
  const auto& sent = t.world.Service<eng::Analytics>().Sent();
  // Stops the test on a wrong count, since sent[0] below would read past an empty list.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "Otevri web");
  EXPECT_EQ(std::get<std::string>(sent[0].data.at("Android")), "Web Tlacitko");
}

}  // namespace
}  // namespace tabletop::test
