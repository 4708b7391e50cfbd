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

}  // namespace
}  // namespace tabletop::test
