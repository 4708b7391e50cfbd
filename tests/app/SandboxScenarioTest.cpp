// The sandbox played from scenarios, as the headless runner plays them: what a player does
// at which frame, and what the game shows afterwards.
#include <gtest/gtest.h>

#include "ScenarioRun.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_PointCloud.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPlatform.h"

namespace tabletop::test {
namespace {

// The phone sways over the coffee table from frame 80 on (as in the demo).
constexpr const char* kHledejStul = "80 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 2 60\n";

bool Trackuji() { return AR_Nastaveni::instance && AR_Nastaveni::instance->Trackuji(); }
bool Zobrazeno() { return AR_PointCloud::instance && AR_PointCloud::instance->Zobrazeno(); }

// Covering the phone after the planes have hidden themselves is a tracking loss like any
// other: the game switches back to searching and shows the planes, and finds the table again
// once uncovered.
TEST(SandboxScenario, CoveringThePhoneAfterThePlanesHidIsNoticed) {
  ScenarioRun run(std::string(kHledejStul) + "420 phone cover\n480 phone uncover\n");
  run.PlayTo(419);
  ASSERT_TRUE(Trackuji());
  ASSERT_FALSE(Zobrazeno()) << "the planes hid 2 s after the table was found";
  int hledam = run.tw.log.Count("AR: Hledam tracky ...");
  run.PlayTo(460);
  EXPECT_FALSE(Trackuji());
  EXPECT_EQ(run.tw.log.Count("AR: Hledam tracky ..."), hledam + 1);
  EXPECT_TRUE(Zobrazeno()) << "searching shows the planes again";
  run.PlayTo(540);
  EXPECT_TRUE(Trackuji());
}

// Back in the sandbox from the menu the session still tracks, so the table is found at the
// first poll: the planes show while the scene starts and hide 2 s after it found the table.
TEST(SandboxScenario, PlanesHideAgainAfterAReturnToTheSandbox) {
  ScenarioRun run(std::string(kHledejStul) +
                  "300 tap-ui UI/Objekty/Karta/Zavrit\n"
                  "330 tap-ui UI/Hlavni Panel/Horni/Nastaveni\n"
                  "360 tap-ui UI/Nastaveni/Karta/Menu\n"
                  "460 tap-ui Hrat\n");
  run.PlayTo(299);
  ASSERT_FALSE(Zobrazeno());
  run.PlayTo(470);
  ASSERT_EQ(run.world.Scenes().ActiveScene()->Name(), "Sandbox");
  EXPECT_TRUE(Zobrazeno()) << "a new sandbox shows the planes";
  int64_t nalezeno = 0;
  for (int i = 0; i < 120 && nalezeno == 0; ++i) {
    run.PlayTo(run.Frame() + 1);
    if (Trackuji()) nalezeno = run.Frame();
  }
  ASSERT_NE(nalezeno, 0);
  EXPECT_EQ(run.tw.log.Count("AR: Hledam tracky ..."), 1) << "found at the first poll after the return";
  run.PlayTo(nalezeno + 110);
  EXPECT_TRUE(Zobrazeno());
  run.PlayTo(nalezeno + 130);
  EXPECT_FALSE(Zobrazeno()) << "hidden 2 s after the table was found";
  EXPECT_FALSE(AR_Nastaveni::instance->ARPlaneManagerKomponenta()->Enabled());
}

}  // namespace
}  // namespace tabletop::test
