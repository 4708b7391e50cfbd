// The menu played from scenarios: dialogs over the menu's buttons, and the control type
// following the player's last kind of input.
#include <gtest/gtest.h>

#include "ScenarioRun.h"
#include "content/Content.h"
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {
namespace {

using Typ = KonfigurujJoystickyNastaveni::TypOvladani;

// A fresh data directory starts with the first launch's benchmark: skipped, as a player can;
// then the phone-viewer choice: no viewer.
const std::string kPreskocBenchmark = "6 tap-ui Preskocit\n12 tap-ui GUI/Vyber VR/Bez\n";

eng::Rect Obdelnik(eng::SceneObject& o) {
  auto c = o.GetComponent<eng::RectTransform>()->GetWorldCorners();
  return eng::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}
eng::Vec2 Stred(eng::SceneObject& o) { return Obdelnik(o).Center(); }

bool Aktivni(eng::World& w, const char* jmeno) {
  eng::SceneObject* o = w.Find(jmeno);
  return o != nullptr && o->ActiveInHierarchy();
}

// A message over the quit button: the tap that dismisses it must not also ask to quit.
TEST(MenuScenario, ATapThatDismissesADialogPressesNothingUnderIt) {
  ScenarioRun run(kPreskocBenchmark + "100 tap-ui DialogOkno(Clone)\n", "");
  run.PlayTo(30);
  ASSERT_EQ(run.world.Scenes().ActiveScene()->Name(), "Menu");
  ASSERT_TRUE(DialogManager::instance);
  DialogManager::instance->ZobrazDialog("Restart the game to apply the language.", 0.0f);
  run.PlayTo(31);
  eng::SceneObject* okno = run.world.Find("DialogOkno(Clone)");
  eng::SceneObject* vypnout = run.world.Find("Vypnout");
  ASSERT_NE(okno, nullptr);
  ASSERT_NE(vypnout, nullptr);
  ASSERT_TRUE(Obdelnik(*vypnout).Contains(Stred(*okno))) << "the window lies over the quit button";
  run.PlayTo(120);
  EXPECT_NE(okno->GetComponent<DialogOkno>()->GetStav(), DialogOkno::Stav::Zobrazeno) << "the tap hid it";
  EXPECT_FALSE(Aktivni(run.world, "Vypnuti Dialog")) << "and asked nothing";
}

// The demo's first screenshot shows the menu whole: by its frame every element of the intro
// stands fully faded in (the demo skips the intro with a tap on an empty spot, as a player can).
TEST(MenuScenario, TheDemosMenuScreenshotComesAfterTheButtonsFadedIn) {
  const std::string demo = content::DemoScenario();
  const size_t at = demo.find(" screenshot demo-screenshots/01-menu.png");
  ASSERT_NE(at, std::string::npos);
  const int frame = std::stoi(demo.substr(demo.rfind('\n', at) + 1));
  ScenarioRun run(demo, "");
  run.PlayTo(frame);
  ASSERT_EQ(run.world.Scenes().ActiveScene()->Name(), "Menu");
  for (const char* name :
       {"Titulek", "Silnice", "Hrat", "Diorama", "Auto Tlacitko", "Nastaveni Tlacitko", "Vypnout", "Hudba"}) {
    eng::SceneObject* o = run.world.Find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_FLOAT_EQ(eng::EffectiveGroupState(*o).alpha, 1.0f) << name;
  }
}

// On a phone the menu starts under touch control: no highlight. A key press switches to key
// control (highlight back, a message hides at a key press, an OK window takes the selection);
// the next touch switches back.
TEST(MenuScenario, TheControlTypeFollowsThePlayersInput) {
  ScenarioRun run(kPreskocBenchmark +
                      "60 press Down\n"
                      "200 press Space\n"
                      "300 tap 10 10\n",
                  "");
  run.PlayTo(30);
  ASSERT_EQ(run.world.Scenes().ActiveScene()->Name(), "Menu");
  KonfigurujJoystickyNastaveni* k = KonfigurujJoystickyNastaveni::instance.Get();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Ovladani(), Typ::Dotykove);
  eng::Button* hrat = run.world.Find("Hrat")->GetComponent<eng::Button>();
  const eng::ColorBlock puvodni = hrat->Colors();
  EXPECT_EQ(puvodni.highlightedColor, puvodni.normalColor) << "no highlight under touch";

  run.PlayTo(61);
  EXPECT_EQ(k->Ovladani(), Typ::Tlacitkove);
  EXPECT_NE(hrat->Colors().highlightedColor, hrat->Colors().normalColor) << "the highlight is back under keys";

  DialogManager::instance->ZobrazDialog("A message", 0.0f);
  run.PlayTo(62);
  DialogOkno* zprava = run.world.Find("DialogOkno(Clone)")->GetComponent<DialogOkno>();
  run.PlayTo(201);
  EXPECT_NE(zprava->GetStav(), DialogOkno::Stav::Zobrazeno) << "a key press hides a message";

  DialogManager::instance->ZobrazOkDialog("OK?", [] {});
  run.PlayTo(202);
  eng::SceneObject* ok = run.world.Find("DialogOKOkno(Clone)");
  ASSERT_NE(ok, nullptr);
  eng::EventSystem* es = eng::EventSystem::Current(run.world);
  ASSERT_NE(es, nullptr);
  EXPECT_EQ(es->CurrentSelectedGameObject(), ok->GetComponent<DialogOkno>()->dialogOKButton.Get())
      << "an OK window takes the keyboard selection";

  run.PlayTo(301);
  EXPECT_EQ(k->Ovladani(), Typ::Dotykove);
  EXPECT_EQ(hrat->Colors().highlightedColor, hrat->Colors().normalColor);
}

}  // namespace
}  // namespace tabletop::test
