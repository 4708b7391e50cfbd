// The start-up flow: Init -> Menu with the phone profile, the menu started directly coming up
// through the bootstrap scenes, and the menu's texts in each of the game's languages.
#include <iterator>

#include "MenuWorld.h"
#include "content/UiKit.h"
#include "gui/DialogManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

using namespace tabletop;
using tabletop::test::MenuWorld;

namespace {

// Drives a whole game world frame by frame and reads the outcome back from the scene: which scene
// is active, which were loaded, which panel is up and what its texts say. Each test makes its own
// MenuWorld, puts any saved or system language in place, then starts either from Init or from the
// menu, and steps before looking, since loads and texts need frames to take effect. The current
// language is a static of GUILokalizaceManager rather than part of a world, so it is read without
// going through one. Passing true to the search counts inactive event systems too, so a
// switched-off duplicate would still show.
int CountEventSystems(const eng::World& w) {
  return static_cast<int>(w.FindObjectsOfType<eng::EventSystem>(true).size());
}

TEST(StartFlow, InitHandsOverToTheMenuAndTheSystemObjectSurvives) {
  MenuWorld m;
  m.world.Scenes().LoadScene(content::kInitScene);
  m.tw.Step();
  eng::SceneObject* system = m.Find(content::kSystemObject);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->GetScene(), &m.world.Scenes().SurvivorScene()) << "SYSTEM is kept across loads from its creation";

  // Frame 2: NactiScenuInit.Init; two ends of frame later the menu is queued, loaded at frame 4.
  const char* expected[] = {"Init", "Init", "Init", "Menu", "Menu", "Menu", "Menu", "Menu"};
  // Each pass checks first and steps afterwards, so entry 0 describes the state after the single
  // step above and entry 3 is the first frame with the menu active. The entries after it show that
  // the menu stays. Adding a step before the loop would shift the whole table by one frame.
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("frame " + std::to_string(m.world.GetTime().frameCount));
    EXPECT_EQ(m.Active(), expected[i]);
    // Comparing the address, not just the name, catches a system object that was destroyed and
    // made again during the load.
    EXPECT_EQ(m.Find(content::kSystemObject), system) << "the same system object in every frame";
    m.tw.Step();
  }
  EXPECT_EQ(m.loads, (std::vector<std::string>{"Init", "Menu"})) << "no bootstrap scene: SYSTEM exists";

  EXPECT_EQ(m.Find("Main Camera"), nullptr) << "Init's own objects went with it";
  EXPECT_EQ(m.CurrentPanel(), content::kHlavniPanel);
  EXPECT_EQ(CountEventSystems(m.world), 1);
  ASSERT_NE(DialogManager::instance.Get(), nullptr);
  // The dialog manager sits on the very object found in Init, so the menu has not brought in a
  // dialog layer of its own.
  EXPECT_EQ(&DialogManager::instance->Owner(), system) << "SYSTEM is the dialog layer";
  EXPECT_FALSE(m.tw.log.Contains("is not a root object"));
  EXPECT_EQ(GUILokalizaceManager::soucasnyJazyk, SystemLanguage::English) << "the phone's system language";
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Hrat"), "Play");
  EXPECT_EQ(m.Find("GUI/Nastaveni"), nullptr) << "only the first panel is up";
  EXPECT_EQ(m.tw.log.ErrorCount(), 0);
}

TEST(StartFlow, MenuStartedDirectlyComesUpThroughTheBootstrapScenesOnce) {
  MenuWorld m;
  m.world.Scenes().LoadScene(content::kMenuScene);
  ASSERT_TRUE(m.StepUntilActive(content::kMenuScene));
  // The menu is both the first and the last load of this run, so its being active does not by
  // itself tell which of the two it is. The further 60 frames let the detour finish and would also
  // let an unwanted extra load show up in the list below.
  m.tw.Step(60);
  EXPECT_EQ(m.loads, (std::vector<std::string>{"Menu", "InitMenu", "InitLevel", "Menu"}));
  EXPECT_EQ(m.Active(), content::kMenuScene);
  // The survivors of the bootstrap: one event system, kept; the dialog layer, kept.
  ASSERT_EQ(CountEventSystems(m.world), 1);
  // The count is asserted first, so this lookup can only return the one event system there is.
  EXPECT_EQ(m.world.FindObjectOfType<eng::EventSystem>()->Owner().GetScene(), &m.world.Scenes().SurvivorScene());
  ASSERT_NE(DialogManager::instance.Get(), nullptr);
  EXPECT_EQ(DialogManager::instance->Owner().GetScene(), &m.world.Scenes().SurvivorScene());
  EXPECT_EQ(m.Find(content::kSystemObject), nullptr) << "the bootstrap never makes the system object";
  EXPECT_EQ(m.CurrentPanel(), content::kHlavniPanel);
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Hrat"), "Play") << "without a localisation manager the texts read English";

  // The menu takes input through the surviving event system.
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  EXPECT_EQ(m.CurrentPanel(), content::kNastaveniPanel);
}

TEST(StartFlow, TheMenuSpeaksEachOfTheGamesLanguages) {
  struct Case {
    SystemLanguage jazyk;
    const char* hrat;
    const char* nastaveni;
  };
  const Case cases[] = {
      {SystemLanguage::English, "Play", "Settings"}, {SystemLanguage::Slovak, "Hrať", "Nastavenia"},
      {SystemLanguage::Czech, "Hrát", "Nastavení"},  {SystemLanguage::Chinese, "开始", "设置"},
      {SystemLanguage::Spanish, "Jugar", "Ajustes"}, {SystemLanguage::Portuguese, "Jogar", "Configurações"},
      {SystemLanguage::Japanese, "プレイ", "設定"},  {SystemLanguage::Russian, "Играть", "Настройки"},
  };
  const std::vector<SystemLanguage>& jazyky = content::HerniJazyky();
  // The sizes must agree before the loop, because the same index i is used for both the table and
  // the game's list.
  ASSERT_EQ(jazyky.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(SystemLanguageName(c.jazyk));
    ASSERT_EQ(jazyky[i], c.jazyk) << "the picker's order";
    MenuWorld m;
    // The preference holds the position in the picker's list, not the value of the enum: Czech is
    // saved as 2 because it stands third. It is written before the start so that the run finds it
    // already saved.
    eng::Prefs(m.world).SetInt(GUILokalizaceManager::kKlicJazyk, static_cast<int>(i));
    ASSERT_TRUE(m.StartFromInit());
    EXPECT_EQ(GUILokalizaceManager::soucasnyJazyk, c.jazyk);
    EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Hrat"), c.hrat);
    EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Nastaveni Tlacitko"), c.nastaveni);
  }
}

TEST(StartFlow, ALanguageTheGameDoesNotSpeakReadsEnglish) {
  MenuWorld m;
  m.world.App().systemLanguage = "German";
  ASSERT_TRUE(m.StartFromInit());
  EXPECT_EQ(GUILokalizaceManager::soucasnyJazyk, SystemLanguage::English)
      << "the manager falls back to its first language";
  // The element's own wildcard covers a current language outside the eight as well.
  GUILokalizaceManager::soucasnyJazyk = SystemLanguage::German;
  // Loading the menu again makes its texts afresh while German is the current language; the ones
  // already on screen were made under English.
  m.world.Scenes().LoadScene(content::kMenuScene);
  m.tw.Step(2);
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Hrat"), "Play");
}

TEST(StartFlow, PickingALanguageReloadsTheMenuInIt) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
  ASSERT_EQ(m.CurrentPanel(), content::kNastaveniPanel);
  m.tw.Step();  // the picker fills its list on its first frame
  eng::SceneObject* box = m.Find("GUI/Nastaveni/Karta/Jazyk/Dropdown");
  ASSERT_NE(box, nullptr);
  eng::Dropdown* dropdown = box->GetComponent<eng::Dropdown>();
  ASSERT_EQ(dropdown->options.size(), 8u) << "the picker lists the eight languages";
  EXPECT_EQ(dropdown->captionText->text, "English");

  // Open the list with a tap and tap the third item (Czech).
  m.Tap("GUI/Nastaveni/Karta/Jazyk/Dropdown");
  ASSERT_TRUE(dropdown->IsExpanded());
  std::vector<eng::Toggle*> items = dropdown->ListItems();
  ASSERT_EQ(items.size(), 8u);
  // The list's items show their label and check mark inside them, as the template does.
  for (eng::Toggle* item : items) {
    auto box = item->GetComponent<eng::RectTransform>()->GetWorldCorners();
    for (const char* part : {"Item Label", "Item Checkmark"}) {
      SCOPED_TRACE(part);
      eng::SceneObject* o = nullptr;
      // Only direct children are searched, so a label or check mark nested deeper would come out
      // as null and fail the assertion below.
      for (int i = 0; i < item->Owner().ChildCount(); ++i)
        if (item->Owner().Child(i)->Name() == part) o = item->Owner().Child(i);
      ASSERT_NE(o, nullptr);
      auto c = o->GetComponent<eng::RectTransform>()->GetWorldCorners();
      // Corner 0 gives the left edge and corner 2 the right one. The hundredth of a unit allows
      // for float rounding, so a part lying flush with the item's edge still passes.
      EXPECT_GE(c[0].x, box[0].x - 0.01f);
      EXPECT_LE(c[0].x, box[0].x + 30) << "at the left edge of the item";
      EXPECT_LE(c[2].x, box[2].x + 0.01f);
    }
  }
  // Index 2 is the third item, and the same 2 is what the preference must hold afterwards.
  m.TapAt(m.Centre(items[2]->Owner()));
  EXPECT_EQ(eng::Prefs(m.world).GetInt(GUILokalizaceManager::kKlicJazyk), 2);
  EXPECT_EQ(GUILokalizaceManager::soucasnyJazyk, SystemLanguage::Czech);
  EXPECT_EQ(DialogManager::instance->ExistujiciOkna().size(), 1u) << "the restart notice";

  // Taken after the tap but before the wait, so the comparison below proves that exactly one
  // reload falls within the 2.2 seconds, neither none nor two.
  const size_t loadsBefore = m.loads.size();
  m.tw.StepSeconds(2.2f);
  ASSERT_EQ(m.loads.size(), loadsBefore + 1);
  EXPECT_EQ(m.loads.back(), content::kMenuScene);
  m.tw.Step();
  EXPECT_EQ(m.CurrentPanel(), content::kHlavniPanel);
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Hrat"), "Hrát");
  EXPECT_EQ(m.TextOf("GUI/Hlavni Panel/Podtitul"), "Postav trať. Jezdi po svém stole.");
}

}  // namespace
