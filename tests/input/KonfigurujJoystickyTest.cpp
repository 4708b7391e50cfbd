/*
 * Checks the switching between touch and key control and its effect on how buttons look.
 * KonfigurujJoystickyNastaveni holds the current type, while KonfigurujJoysticky belongs to a
 * scene: under touch it strips the highlight from the buttons, under keys it gives it back, and it
 * fires the callbacks. The fixture builds both around a canvas with a panel manager, copies each
 * button's look before anything is stripped and then applies the type that suits the platform.
 * Tests send keys, touches and gamepad presses and compare looks, callback order and log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "gui/PanelManager.h"
#include "input/DialogOvladani.h"
#include "input/KonfigurujJoysticky.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/PlatformyManager.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {
namespace {

using K = KonfigurujJoystickyNastaveni;
using Typ = K::TypOvladani;

std::shared_ptr<eng::Sprite> Sprite(const char* jmeno) {
  auto s = std::make_shared<eng::Sprite>();
  s->name = jmeno;
  return s;
}

// A button with a look of its own in every state.
eng::Button& Tlacitko(eng::World& w, eng::SceneObject& rodic, const std::string& jmeno, bool aktivni = true) {
  eng::SceneObject& o = w.CreateObject(jmeno, &rodic);
  eng::EnsureRectTransform(o);
  eng::Button& b = o.AddComponent<eng::Button>();
  b.SetSpriteState({Sprite("hl"), Sprite("pressed"), Sprite("sel"), Sprite("dis")});
  eng::ColorBlock c;
  // All four colours differ, so a state restored from the wrong slot shows up in the comparison.
  c.normalColor = {0.1f, 0.2f, 0.3f, 1};
  c.highlightedColor = {1, 0, 0, 1};
  c.selectedColor = {0, 1, 0, 1};
  c.pressedColor = {0, 0, 1, 1};
  c.fadeDuration = 0.3f;
  b.SetColors(c);
  // The trigger names contain the button's name, so a look given back to the wrong button is
  // noticed as well.
  b.SetAnimationTriggers({"N-" + jmeno, "H-" + jmeno, "P-" + jmeno, "S-" + jmeno, "D-" + jmeno});
  o.SetActive(aktivni);
  return b;
}

// Holds copies of the three parts of a button's look. The defaulted comparison covers all of them,
// so a look counts as restored only when sprites, colours and triggers match together.
struct Vzhled {
  eng::SpriteState sprity;
  eng::ColorBlock barvy;
  eng::AnimationTriggers triggery;
  bool operator==(const Vzhled&) const = default;
};
Vzhled VzhledOf(const eng::Selectable& s) { return {s.GetSpriteState(), s.Colors(), s.GetAnimationTriggers()}; }

class OvladaniTest : public ::testing::Test {
 protected:
  void Postav(bool tv, bool sKonfiguraci = true) {
    eng::DeviceProfile p;
    // Without this the default profile stands, which the tests treat as a phone starting under
    // touch.
    if (tv) p.uiModeType = eng::UiModeType::Television;
    w.Service<eng::Device>().SetProfile(p);
    eng::SceneObject& system = tw.Create("SYSTEM");
    system.AddComponent<PlatformyManager>().Init();
    nastaveni = &system.AddComponent<K>();

    eventSystem = &tw.Create("EventSystem").AddComponent<eng::EventSystem>();
    eng::SceneObject& canvas = tw.Create("Canvas");
    eng::EnsureRectTransform(canvas);
    canvas.AddComponent<eng::Canvas>();
    eng::SceneObject& panel = tw.Create("Hlavni Panel", &canvas);
    eng::EnsureRectTransform(panel);
    tlacitka = {&Tlacitko(w, panel, "Jed"), &Tlacitko(w, panel, "Skryte", false)};
    // Copied before the configuration exists, because under touch the buttons lose part of their
    // look and the original could no longer be read from them.
    puvodni = {VzhledOf(*tlacitka[0]), VzhledOf(*tlacitka[1])};
    pm = &canvas.AddComponent<PanelManager>();
    PanelManager::Panely entry;
    entry.panel = &panel;
    // The button this panel selects. After the selection has been cleared, a switch to keys is
    // expected to select it again.
    entry.GUIVyber.vyber = &tlacitka[0]->Owner();
    pm->panely.push_back(std::move(entry));
    pm->prvniPanel = &panel;
    if (sKonfiguraci) {
      konfigurace = &tw.Create("Konfigurace").AddComponent<KonfigurujJoysticky>();
      // The three listeners write into one list, so tests can check the order as well: the
      // callback of the type comes first, zmena after it.
      konfigurace->metody.dotyk.AddListener([this] { udalosti.push_back("dotyk"); });
      konfigurace->metody.tlacitka.AddListener([this] { udalosti.push_back("tlacitka"); });
      konfigurace->metody.zmena.AddListener([this] { udalosti.push_back("zmena"); });
    }
    tw.Step();
    // Comes last, after a frame has been stepped, so the first type is applied with buttons, panel
    // manager and listeners in place and its callbacks are recorded.
    nastaveni->NastavPodlePlatformy();
  }

  void Klavesa(eng::Key k) {
    in.KeyDown(k);
    tw.Step();
    in.KeyUp(k);
    tw.Step();
  }
  void Dotyk() {
    in.TouchDown(1, {5, 5});
    tw.Step();
    in.TouchUp(1, {5, 5});
    tw.Step();
  }
  // True when highlighted and selected no longer differ from normal: their sprites are gone and
  // their colours and triggers are the normal ones from v. The pressed look must be unchanged, so
  // a touched button still reacts visibly.
  bool BezHighlightu(const eng::Selectable& s, const Vzhled& v) {
    return s.GetSpriteState().highlightedSprite == nullptr && s.GetSpriteState().selectedSprite == nullptr &&
           s.GetSpriteState().pressedSprite == v.sprity.pressedSprite &&
           s.GetSpriteState().disabledSprite == v.sprity.disabledSprite &&
           s.Colors().highlightedColor == v.barvy.normalColor && s.Colors().selectedColor == v.barvy.normalColor &&
           s.Colors().pressedColor == v.barvy.pressedColor &&
           s.GetAnimationTriggers().highlightedTrigger == v.triggery.normalTrigger &&
           s.GetAnimationTriggers().selectedTrigger == v.triggery.normalTrigger &&
           s.GetAnimationTriggers().pressedTrigger == v.triggery.pressedTrigger;
  }

  eng::test::TestWorld tw;
  eng::World& w = tw.world;
  eng::InputSource& in = w.Service<eng::Input>().Source();
  K* nastaveni = nullptr;
  KonfigurujJoysticky* konfigurace = nullptr;
  PanelManager* pm = nullptr;
  eng::EventSystem* eventSystem = nullptr;
  std::vector<eng::Button*> tlacitka;
  std::vector<Vzhled> puvodni;
  std::vector<std::string> udalosti;
};

TEST_F(OvladaniTest, PhoneStartsWithTouchAndKeysAndTouchesSwitchBackAndForth) {
  Postav(false);
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Dotykove);
  EXPECT_TRUE(K::MamDotykoveOvladani());
  // Setting the type for the first time fires the callbacks too, not just a later change.
  EXPECT_EQ(udalosti, (std::vector<std::string>{"dotyk", "zmena"}));
  EXPECT_EQ(konfigurace->UlozenyHighlight().size(), 2u);  // the inactive button too
  for (size_t i = 0; i < tlacitka.size(); ++i) EXPECT_TRUE(BezHighlightu(*tlacitka[i], puvodni[i])) << i;
  EXPECT_TRUE(tw.log.Contains("KJoy: Vypinam highlight"));

  // The back key is no switch to keys.
  Klavesa(eng::Key::Escape);
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Dotykove);

  // Cleared so that the check below proves that the switch to keys selects the panel's button, and
  // not that an old selection survived.
  eventSystem->SetSelectedGameObject(nullptr);
  Klavesa(eng::Key::DownArrow);
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Tlacitkove);
  EXPECT_TRUE(K::MamTlacitkoveOvladani());
  EXPECT_FALSE(K::PouzivamGamepad());
  for (size_t i = 0; i < tlacitka.size(); ++i) EXPECT_EQ(VzhledOf(*tlacitka[i]), puvodni[i]) << i;
  EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &tlacitka[0]->Owner());
  EXPECT_TRUE(tw.log.Contains("KJoyNas: Klavesa detekovana, schovavam touch panel"));
  EXPECT_TRUE(tw.log.Contains("KJoy: Zobrazuji spravny HL"));
  EXPECT_EQ(udalosti.back(), "zmena");
  // Reads the entry before the last, because the list still holds the two callbacks from the
  // start.
  EXPECT_EQ(udalosti[udalosti.size() - 2], "tlacitka");

  Dotyk();
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Dotykove);
  EXPECT_TRUE(tw.log.Contains("KJoyNas: Touch detekovan, zobrazuji"));
  EXPECT_TRUE(BezHighlightu(*tlacitka[0], puvodni[0]));

  // A second round trip restores the very same look again.
  Klavesa(eng::Key::Space);
  for (size_t i = 0; i < tlacitka.size(); ++i) EXPECT_EQ(VzhledOf(*tlacitka[i]), puvodni[i]) << i;
}

TEST_F(OvladaniTest, GamepadPressSwitchesToKeysAndMarksTheGamepad) {
  Postav(false);
  const int pad = in.AddDevice(eng::DeviceKind::Gamepad, "pad");
  in.GamepadButton(pad, eng::GamepadButton::South, true);
  tw.Step();
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Tlacitkove);
  EXPECT_TRUE(K::PouzivamGamepad());
  // The button is released and a frame passes before the touch, so the touch alone decides the
  // type.
  in.GamepadButton(pad, eng::GamepadButton::South, false);
  tw.Step();
  Dotyk();
  // Going back to touch clears the gamepad mark along with the key control.
  EXPECT_FALSE(K::PouzivamGamepad());
}

TEST_F(OvladaniTest, TelevisionStartsWithKeysAndKeyPressesChangeNothing) {
  Postav(true);
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Tlacitkove);
  EXPECT_EQ(udalosti, (std::vector<std::string>{"tlacitka", "zmena"}));
  EXPECT_EQ(VzhledOf(*tlacitka[0]), puvodni[0]);
  const int pad = in.AddDevice(eng::DeviceKind::Gamepad, "pad");
  in.GamepadButton(pad, eng::GamepadButton::South, true);
  tw.Step();
  Klavesa(eng::Key::A);
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Tlacitkove);
  // The same press marks the gamepad on a phone, where it switches the type. A television is under
  // key control already, and the mark stays unset.
  EXPECT_FALSE(K::PouzivamGamepad());
}

TEST_F(OvladaniTest, WithoutTheSceneComponentTheTypeStaysWhateverThePlayerDoes) {
  // The second argument leaves KonfigurujJoysticky out. The platform still sets touch at the
  // start, but a key that is not the back key no longer changes the type.
  Postav(false, false);
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Dotykove);
  Klavesa(eng::Key::A);
  EXPECT_EQ(nastaveni->Ovladani(), Typ::Dotykove);
}

// The dialogs see the configuration through the query it installs while it lives: the key
// mode follows the type, and the query is gone with the configuration.
TEST_F(OvladaniTest, TheDialogsSeeTheConfigurationWhileItLives) {
  Postav(false);
  ASSERT_TRUE(DialogOvladani::KonfiguraceExistuje());
  EXPECT_FALSE(DialogOvladani::TlacitkoveOvladani()) << "a phone starts under touch";
  Klavesa(eng::Key::DownArrow);
  EXPECT_TRUE(DialogOvladani::TlacitkoveOvladani());
  // The settings component shares its object with PlatformyManager, so both go. The query is
  // checked after one more frame.
  w.Destroy(&nastaveni->Owner());
  tw.Step();
  EXPECT_FALSE(DialogOvladani::KonfiguraceExistuje());
}

TEST(OvladaniScenyTest, ASceneLoadAppliesTheTypeToTheNewScene) {
  eng::test::TestWorld tw;
  tw.ExpectErrorLog("zadna aktivita, beru jako ne TV");  // no device service in this world
  eng::World& w = tw.world;
  // Builds the Menu scene with a button and the scene component but no settings component, so the
  // type has to come from what Init set up before.
  auto scena = [](eng::World& svet) {
    eng::SceneObject& canvas = svet.CreateObject("Canvas");
    eng::EnsureRectTransform(canvas);
    canvas.AddComponent<eng::Canvas>();
    Tlacitko(svet, canvas, "Tlacitko");
    svet.CreateObject("Konfigurace").AddComponent<KonfigurujJoysticky>();
  };
  w.Scenes().Register("Init", [](eng::World& svet) {
    svet.CreateObject("SYSTEM").AddComponent<PlatformyManager>().Init();
    svet.CreateObject("Konfigurace").AddComponent<K>();
  });
  w.Scenes().Register("Menu", scena);
  w.Scenes().LoadScene("Init");
  tw.Step();
  // Called while no KonfigurujJoysticky exists yet: the type is only stored, and applying it is
  // left to the scene loaded next.
  K::instance->NastavPodlePlatformy();
  w.Scenes().LoadScene("Menu");
  tw.Step();
  eng::Button* b = w.FindObjectOfType<eng::Button>();
  ASSERT_NE(b, nullptr);
  // The test made no call on the new scene, so loading it was enough to strip the button.
  EXPECT_EQ(b->GetSpriteState().highlightedSprite, nullptr);
  EXPECT_EQ(b->Colors().highlightedColor, b->Colors().normalColor);
  EXPECT_TRUE(KonfigurujJoysticky::instance->HighlightZrusen());
}

}  // namespace
}  // namespace tabletop::test
