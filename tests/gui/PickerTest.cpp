// The language picker: options with the Chinese variants merged, the shown value, storing the
// choice as a list position, the restart notice in the new language, and the scene reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogScene.h"
#include "TestWorld.h"
#include "gui/GUIJazykVyber.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Dropdown.h"

namespace tabletop {
namespace {

using L = SystemLanguage;
using Lm = GUILokalizaceManager;

// Builds the menu scene through a registered loader, so a reload triggered by the picker creates
// the manager, dropdown and picker anew, as the first load does.
class Picker : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogy = test::PostavDialogy(tw.world);
    // Runs on each load of "Menu". It refreshes the dropdown and picker pointers, which would
    // otherwise still point at objects of the replaced scene.
    tw.world.Scenes().Register("Menu", [this](eng::World& w) {
      Lm& m = w.CreateObject("Lokalizace").AddComponent<Lm>();
      m.systemovyJazyk = seznam;
      eng::SceneObject& o = w.CreateObject("JazykVyber");
      eng::EnsureRectTransform(o);
      eng::Dropdown& d = o.AddComponent<eng::Dropdown>();
      GUIJazykVyber& p = o.AddComponent<GUIJazykVyber>();
      p.toUpper = toUpper;
      p.dropdown = &d;
      // Connects the dropdown the way the scene would, so SetValue in a test leads to
      // ProvedZmenu().
      d.onValueChanged.Bind(&p, [](GUIJazykVyber& picker, int) { picker.ProvedZmenu(); });
      dropdown = &d;
      picker = &p;
    });
    // Counts finished loads; the first Nacti() makes it 1, so 2 means exactly one reload.
    tw.world.Scenes().sceneLoaded.AddListener([this](eng::Scene&, eng::LoadSceneMode) { ++nacteni; });
  }

  void Nacti() {
    tw.world.Scenes().LoadScene("Menu");
    tw.Step(1);  // load, then the picker's first frame
  }
  std::vector<std::string> Popisky() const {
    std::vector<std::string> out;
    for (const auto& o : dropdown->options) out.push_back(o.text);
    return out;
  }

  eng::test::TestWorld tw;
  test::DialogScena dialogy;
  // The two Chinese variants stand apart, at positions 1 and 3, so merging them makes option
  // indexes and list positions differ: option 3 is Japanese at position 4.
  std::vector<L> seznam = {L::English, L::ChineseSimplified, L::Czech, L::ChineseTraditional, L::Japanese};
  bool toUpper = true;
  eng::Dropdown* dropdown = nullptr;
  GUIJazykVyber* picker = nullptr;
  int nacteni = 0;
};

TEST_F(Picker, OptionsMergeTheChineseVariantsAndShowTheCurrentLanguage) {
  struct Case {
    const char* system;
    bool toUpper;
    std::vector<std::string> popisky;
    int hodnota;
  };
  // Traditional Chinese sits at list position 3 but must show the merged option 1. German is not
  // in the list and ends on option 0.
  const Case cases[] = {
      {"ChineseTraditional", true, {"ENGLISH", "CHINESE", "CZECH", "JAPANESE"}, 1},
      {"Czech", false, {"English", "Chinese", "Czech", "Japanese"}, 2},
      {"Japanese", false, {"English", "Chinese", "Czech", "Japanese"}, 3},
      {"German", false, {"English", "Chinese", "Czech", "Japanese"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    // Both settings must be in place before the load, since the loader and the new components read
    // them while the scene starts.
    tw.world.App().systemLanguage = c.system;
    toUpper = c.toUpper;
    Nacti();
    EXPECT_EQ(Popisky(), c.popisky);
    EXPECT_EQ(dropdown->Value(), c.hodnota);
    EXPECT_TRUE(picker->MuzuZmenit());
    // Maps an option index to its list position. Position 3 is absent because the second Chinese
    // variant has no option of its own.
    EXPECT_EQ(picker->PoziceMoznosti(), (std::vector<int>{0, 1, 2, 4}));
  }
}

TEST_F(Picker, ChoiceIsStoredAsListPositionAndTheSceneReloads) {
  tw.world.App().systemLanguage = "English";
  Nacti();
  ASSERT_EQ(nacteni, 1);
  // The reference turns false once its object is destroyed, which is how the test later proves
  // that the scene was really replaced.
  const eng::Ref<Lm> prvniManager = Lm::instance;

  dropdown->SetValue(3);  // JAPANESE: list position 4
  EXPECT_EQ(eng::Prefs(tw.world).GetInt(Lm::kKlicJazyk, -1), 4);
  EXPECT_EQ(Lm::soucasnyJazyk, L::Japanese);
  EXPECT_TRUE(picker->Restart());
  ASSERT_EQ(dialogy.manager->ExistujiciOkna().size(), 1u);
  // The notice is already in Japanese, so the language has to change before the dialog is created.
  EXPECT_EQ(dialogy.manager->ExistujiciOkna()[0]->dialogText->text, "アプリケーションが再起動されます");

  // The wait is about two seconds: at 1.9 s nothing has reloaded, and at 2.1 s plus one frame the
  // second load is done.
  tw.StepSeconds(1.9f);
  EXPECT_EQ(nacteni, 1);
  tw.StepSeconds(0.2f);
  tw.Step(1);
  EXPECT_EQ(nacteni, 2);
  EXPECT_FALSE(prvniManager) << "the first scene's manager is gone";
  EXPECT_TRUE(Lm::instance);
  EXPECT_EQ(Lm::soucasnyJazyk, L::Japanese) << "the new scene's manager reads the stored choice";
  EXPECT_EQ(dropdown->Value(), 3);

  // A Chinese option stores the position of the first Chinese variant.
  dropdown->SetValue(1);
  EXPECT_EQ(eng::Prefs(tw.world).GetInt(Lm::kKlicJazyk, -1), 1);
  EXPECT_EQ(Lm::soucasnyJazyk, L::ChineseSimplified);
  EXPECT_EQ(dialogy.manager->ExistujiciOkna().back()->dialogText->text, "应用程序将会重启");
}

TEST_F(Picker, ChangesBeforeTheFirstFrameAreIgnored) {
  Nacti();
  // A picker whose first frame has not come yet ignores changes.
  eng::SceneObject& o = tw.Create("Druhy");
  eng::EnsureRectTransform(o);
  eng::Dropdown& d = o.AddComponent<eng::Dropdown>();
  GUIJazykVyber& p = o.AddComponent<GUIJazykVyber>();
  p.dropdown = &d;
  d.options = {{"X", nullptr}, {"Y", nullptr}};
  d.SetValueWithoutNotify(1);
  // Called directly, because this second dropdown has no listener bound. The value 1 must not
  // reach the preferences.
  p.ProvedZmenu();
  EXPECT_FALSE(eng::Prefs(tw.world).HasKey(Lm::kKlicJazyk));
  EXPECT_FALSE(p.Restart());
}

TEST_F(Picker, DisabledDuringTheWaitReloadsAtOnceAndOnlyOnce) {
  Nacti();
  dropdown->SetValue(2);
  tw.Step(1);
  // Disabling cuts the wait short: the reload follows by the next frame and the chosen language is
  // kept.
  picker->SetEnabled(false);  // the panel closed
  EXPECT_FALSE(picker->Restart());
  tw.Step(1);
  EXPECT_EQ(nacteni, 2);
  EXPECT_EQ(Lm::soucasnyJazyk, L::Czech);
  // Three seconds outlast the original wait, so a timer left running would show up as a third
  // load.
  tw.StepSeconds(3);
  EXPECT_EQ(nacteni, 2);
}

TEST_F(Picker, ASecondChangeDuringTheWaitReloadsOnce) {
  Nacti();
  dropdown->SetValue(2);
  tw.StepSeconds(1);
  dropdown->SetValue(3);
  // Now 2.5 s after the first choice but 1.5 s after the second. No reload yet means that the
  // second choice restarted the wait; one more second completes it.
  tw.StepSeconds(1.5f);
  EXPECT_EQ(nacteni, 1);
  tw.StepSeconds(1);
  EXPECT_EQ(nacteni, 2);
  EXPECT_EQ(Lm::soucasnyJazyk, L::Japanese);
  tw.StepSeconds(3);
  EXPECT_EQ(nacteni, 2);
}

}  // namespace
}  // namespace tabletop
