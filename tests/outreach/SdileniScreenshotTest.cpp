/*
 * Checks sharing and screenshots by pressing Proved on the managers and reading what reached the
 * platform services. The sharing tests compare the recorded share entries, or the log when running
 * in the editor. The screenshot tests replace the capture function and the clock, so file names
 * and the antialiasing in force at capture are predictable. Frames have to be stepped after a
 * press before the files are checked, and more than a second must pass before the antialiasing is
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SelfPromoScene.h"
#include "input/PlatformyManager.h"
#include "outreach/ScreenshotManager.h"
#include "outreach/SdileniManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/Screenshots.h"
#include "platform/services/Share.h"

namespace tabletop::test {
namespace {

TEST(SdileniManager, SharesTheMessageWithTheAndroidLink) {
  eng::test::TestWorld t;
  eng::SceneObject& tlacitko = t.Create("Sdilej");
  SdileniManager& s = t.Create("Sdileni").AddComponent<SdileniManager>();
  s.odkazAndroid = "https://store.example/tabletop";
  s.tlacitka = {&tlacitko};
  int akce = 0;
  s.metoda = [&] { ++akce; };
  t.Step();
  EXPECT_TRUE(tlacitko.ActiveSelf());
  s.Proved();
  const auto& sdileno = t.world.Service<eng::Share>().Shared();
  ASSERT_EQ(sdileno.size(), 1u);
  EXPECT_EQ(sdileno[0].subject, "Try this game!");
  EXPECT_EQ(sdileno[0].title, "Try this game!");
  EXPECT_EQ(sdileno[0].text, "Beat my record! https://store.example/tabletop");
  EXPECT_EQ(akce, 1);
  // With the link switched off the text is the bare message, without the space that otherwise
  // joins the two.
  s.pridejOdkaz = false;
  s.Proved();
  EXPECT_EQ(t.world.Service<eng::Share>().Shared()[1].text, "Beat my record!");
}

// Two independent conditions are set: the television flag hides the button, and the editor flag
// turns a press into a log line instead of a share.
TEST(SdileniManager, ButtonsHiddenOnATelevisionAndOnlyLoggedInTheEditor) {
  eng::test::TestWorld t;
  PlatformyManager::_tv = true;
  t.world.App().isEditor = true;
  eng::SceneObject& tlacitko = t.Create("Sdilej");
  SdileniManager& s = t.Create("Sdileni").AddComponent<SdileniManager>();
  s.tlacitka = {&tlacitko};
  t.Step();
  EXPECT_FALSE(tlacitko.ActiveSelf());
  s.Proved();
  EXPECT_TRUE(t.world.Service<eng::Share>().Shared().empty());
  EXPECT_TRUE(t.log.Contains("SdileniManager: Beat my record! "));
}

struct ScreenshotTest : ::testing::Test {
  std::filesystem::path adresar = NovyAdresar("tt-screenshot");
  eng::test::TestWorld t;
  ScreenshotManager* sm = nullptr;
  std::vector<int> vzorkyPriZachyceni;

  void SetUp() override {
    eng::Screenshots& shots = t.world.Service<eng::Screenshots>();
    shots.directory = adresar.string();
    // Stands in for the real capture and records the antialiasing at that very moment, which is
    // the only way to see that the raise came before the picture was taken.
    shots.capture = [this](int scale) {
      vzorkyPriZachyceni.push_back(eng::QualitySettings::Of(t.world).AntiAliasing());
      return std::make_shared<eng::Texture>(4 * scale, 2 * scale);
    };
    sm = &t.Create("Screenshot").AddComponent<ScreenshotManager>();
    // A fixed time makes the names exact. tm_year counts from 1900 and tm_mon from 0, so month 2
    // is March and the name reads 02-03-2026-14-05-09.
    sm->mistniCas = [] {
      std::tm c{};
      c.tm_year = 2026 - 1900;
      c.tm_mon = 2;
      c.tm_mday = 2;
      c.tm_hour = 14;
      c.tm_min = 5;
      c.tm_sec = 9;
      return c;
    };
    eng::QualitySettings::Of(t.world).SetAntiAliasing(0);
  }
  // Runs before the members are destroyed, so the folder goes while the world still exists.
  void TearDown() override { std::filesystem::remove_all(adresar); }
};

TEST_F(ScreenshotTest, TimestampedFileTwoInOneSecondBothSurvive) {
  sm->Proved();
  // Pressed again before any frame has run, so the second name must be made distinct even if the
  // first file is not yet on disk.
  sm->Proved();
  t.Step();
  EXPECT_TRUE(std::filesystem::exists(adresar / "Screen_02-03-2026-14-05-09.png"));
  EXPECT_TRUE(std::filesystem::exists(adresar / "Screen_02-03-2026-14-05-09_2.png"));
  sm->Proved();
  t.Step();
  EXPECT_TRUE(std::filesystem::exists(adresar / "Screen_02-03-2026-14-05-09_3.png"));
  EXPECT_EQ(vzorkyPriZachyceni, (std::vector<int>{8, 8, 8})) << "captured with the temporary antialiasing";
  EXPECT_EQ(eng::QualitySettings::Of(t.world).AntiAliasing(), 8);
  // The later presses found 8 already set. Ending at 0 shows that the value from before the first
  // press is the one restored, not the raised one.
  t.StepSeconds(1.1f);
  EXPECT_EQ(eng::QualitySettings::Of(t.world).AntiAliasing(), 0) << "restored after a second";
  EXPECT_EQ(t.log.Count("Screenshot ulozen"), 3);
}

TEST_F(ScreenshotTest, TheTemporaryAntialiasingGoesWhenTheManagerGoes) {
  sm->Proved();
  t.Step();
  EXPECT_EQ(eng::QualitySettings::Of(t.world).AntiAliasing(), 8);
  // Destroyed well before the second is over, so the restoring must come from the manager's
  // removal and not from its timer.
  t.world.Destroy(&sm->Owner());
  t.Step(2);
  EXPECT_EQ(eng::QualitySettings::Of(t.world).AntiAliasing(), 0);
}

// With 4 already set, the capture sees 4, and after the delay the value is neither raised to 8 nor
// reset to 0.
TEST_F(ScreenshotTest, AnAntialiasingAlreadyOnIsLeftAlone) {
  eng::QualitySettings::Of(t.world).SetAntiAliasing(4);
  sm->Proved();
  t.StepSeconds(1.2f);
  EXPECT_EQ(vzorkyPriZachyceni, std::vector<int>{4});
  EXPECT_EQ(eng::QualitySettings::Of(t.world).AntiAliasing(), 4);
}

}  // namespace
}  // namespace tabletop::test
