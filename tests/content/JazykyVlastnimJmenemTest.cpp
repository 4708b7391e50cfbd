// The language list in the menu's settings names every language in its own name, in the
// picker's order, whatever language the game speaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "content/JazykyVlastnimJmenem.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Dropdown.h"

namespace tabletop::test {
namespace {

TEST(JazykyVlastnimJmenem, TheLanguageListShowsEachLanguageInItsOwnName) {
  const std::vector<std::string> ocekavane = {"English", "Slovenčina", "Čeština", "中文",
                                              "Español", "Português",  "日本語",  "Русский"};
  for (int jazyk : {0, 2}) {  // the game in English, then in Czech
    SCOPED_TRACE(jazyk);
    MenuWorld m;
    eng::Prefs(m.world).SetInt(GUILokalizaceManager::kKlicJazyk, jazyk);
    ASSERT_TRUE(m.StartFromInit());
    m.Tap("GUI/Hlavni Panel/Nastaveni Tlacitko");
    m.tw.Step(5);
    JazykyVlastnimJmenem* j = m.world.FindObjectOfType<JazykyVlastnimJmenem>(true);
    ASSERT_NE(j, nullptr);
    ASSERT_TRUE(j->dropdown);
    std::vector<std::string> texty;
    for (const eng::Dropdown::OptionData& o : j->dropdown->options) texty.push_back(o.text);
    EXPECT_EQ(texty, ocekavane);
    EXPECT_EQ(j->dropdown->Value(), jazyk) << "the current language stays chosen";
  }
}

}  // namespace
}  // namespace tabletop::test
