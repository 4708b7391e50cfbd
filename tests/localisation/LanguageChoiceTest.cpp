// Choosing the current language on creation: the stored choice, the system language, the
// fallbacks and the Chinese variants; and the language each message is read in.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "localisation/GUILokalizaceManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace tabletop {
namespace {

using Lm = GUILokalizaceManager;
using L = SystemLanguage;

class LanguageChoice : public ::testing::Test {
 protected:
  // Creates a manager with its settings in place before its Awake, as a scene does.
  Lm& Vytvor(std::vector<L> seznam, std::string systemovy, std::optional<int> ulozeny = std::nullopt) {
    // The system language and the stored choice have to be in place before the manager is created,
    // since it picks the language during creation.
    tw.world.App().systemLanguage = std::move(systemovy);
    // Without a value no key is written at all. That is not the same as storing 0, which selects
    // the first language of the list.
    if (ulozeny) eng::Prefs(tw.world).SetInt(Lm::kKlicJazyk, *ulozeny);
    eng::World::Batch batch(tw.world);
    Lm& m = tw.Create("Lokalizace").AddComponent<Lm>();
    m.systemovyJazyk = std::move(seznam);
    return m;
  }

  eng::test::TestWorld tw;
};

// One start-up situation. ulozeny is a position in seznam, not a language number: 2 with {English,
// Czech, Japanese} means Japanese.
struct ChoiceCase {
  const char* name;
  std::vector<L> seznam;
  const char* systemovy;
  std::optional<int> ulozeny;
  L ocekavany;
  const char* log;  // expected log fragment, or empty
};

TEST_F(LanguageChoice, StoredSystemAndFallback) {
  // A stored position outside the list, such as 5 of 3, 2 of 2 or -1, gives the first language,
  // and an empty list gives English. The system language is searched for as its exact variant and
  // only then folded to Chinese: listed ChineseTraditional becomes Chinese, but ChineseSimplified
  // with only Chinese listed falls back to English.
  const ChoiceCase cases[] = {
      {"system language in the list",
       {L::English, L::Czech},
       "Czech",
       {},
       L::Czech,
       "GUILokalizaceManager: Jazyk byl nalezen Czech"},
      {"system language not in the list",
       {L::English, L::Czech},
       "German",
       {},
       L::English,
       "GUILokalizaceManager: Jazyk nebyl nalezen German, nastavuji prvni jazyk"},
      {"fallback is the first of the list", {L::Slovak, L::English}, "German", {}, L::Slovak, "nebyl nalezen"},
      {"unknown system language name", {L::Russian}, "Klingon", {}, L::Russian, "nebyl nalezen Unknown"},
      {"empty list", {}, "Czech", {}, L::English, "nebyl nalezen Czech"},
      {"stored choice wins over the system language", {L::English, L::Czech, L::Japanese}, "Czech", 2, L::Japanese, ""},
      {"stored position past the list", {L::Spanish, L::Czech, L::Japanese}, "Czech", 5, L::Spanish, ""},
      {"stored position equal to the length", {L::Spanish, L::Czech}, "Czech", 2, L::Spanish, ""},
      {"negative stored position", {L::Portuguese, L::Czech}, "Czech", -1, L::Portuguese, ""},
      {"stored choice with an empty list", {}, "Czech", 0, L::English, ""},
      {"system ChineseTraditional",
       {L::English, L::ChineseTraditional},
       "ChineseTraditional",
       {},
       L::Chinese,
       "Jazyk byl nalezen ChineseTraditional"},
      {"system ChineseSimplified not listed",
       {L::English, L::Chinese},
       "ChineseSimplified",
       {},
       L::English,
       "nebyl nalezen ChineseSimplified"},
      {"stored ChineseSimplified", {L::English, L::ChineseSimplified}, "English", 1, L::Chinese, ""},
      {"stored ChineseTraditional", {L::ChineseTraditional}, "English", 0, L::Chinese, ""},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row builds its own world instead of using Vytvor, which works on the fixture's one, so
    // stored choices and log lines do not carry over.
    eng::test::TestWorld local;
    local.world.App().systemLanguage = c.systemovy;
    if (c.ulozeny) eng::Prefs(local.world).SetInt(Lm::kKlicJazyk, *c.ulozeny);
    Lm* m = nullptr;
    {
      eng::World::Batch batch(local.world);
      m = &local.Create("Lokalizace").AddComponent<Lm>();
      m->systemovyJazyk = c.seznam;
    }
    EXPECT_EQ(Lm::soucasnyJazyk, c.ocekavany);
    // The static instance follows the newest manager, here the one of this row's world.
    EXPECT_EQ(Lm::instance.Get(), m);
    if (*c.log != '\0') {
      EXPECT_TRUE(local.log.Contains(c.log));
    }
    if (c.ulozeny) {
      EXPECT_FALSE(local.log.Contains("Jazyk")) << "the stored path logs nothing";
    }
  }
}

TEST_F(LanguageChoice, EditorDebugChoice) {
  // Set before Vytvor, because the manager looks at it while it is being created.
  tw.world.App().isEditor = true;
  {
    Lm& m = Vytvor({L::English, L::Czech, L::Japanese}, "Czech");
    (void)m;
  }
  EXPECT_EQ(Lm::soucasnyJazyk, L::Czech) << "Systemovy uses the system language";

  // A second world with its own manager, whose choice replaces the static language. Czech is both
  // the system language and in the list, so Japanese can only come from the debug setting.
  eng::test::TestWorld nastaveny;
  nastaveny.world.App().isEditor = true;
  nastaveny.world.App().systemLanguage = "Czech";
  {
    eng::World::Batch batch(nastaveny.world);
    Lm& m = nastaveny.Create("Lokalizace").AddComponent<Lm>();
    m.systemovyJazyk = {L::English, L::Czech, L::Japanese};
    m.debug.typ = Lm::TypJazyk::Nastaveny;
    m.debug.jazyk = L::Japanese;
  }
  EXPECT_EQ(Lm::soucasnyJazyk, L::Japanese);

  // Random: always one of the list, and over many seeds more than one of them.
  std::vector<L> vybrane;
  // Fixed seeds, one world each, so that the same draws can be repeated. The list leaves out
  // English, the answer for an empty list, so a draw that ignored the list would stand out.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    eng::test::TestWorld w(seed);
    w.world.App().isEditor = true;
    {
      eng::World::Batch batch(w.world);
      Lm& m = w.Create("Lokalizace").AddComponent<Lm>();
      m.systemovyJazyk = {L::Slovak, L::Russian, L::Spanish};
      m.debug.typ = Lm::TypJazyk::Nahodny;
    }
    EXPECT_TRUE(Lm::soucasnyJazyk == L::Slovak || Lm::soucasnyJazyk == L::Russian || Lm::soucasnyJazyk == L::Spanish);
    // Collects each language once; the size then tells how many different ones were drawn.
    if (std::find(vybrane.begin(), vybrane.end(), Lm::soucasnyJazyk) == vybrane.end())
      vybrane.push_back(Lm::soucasnyJazyk);
  }
  EXPECT_GT(vybrane.size(), 1u);
}

TEST_F(LanguageChoice, DebugSettingsIgnoredOutsideTheEditor) {
  // Same debug settings as in the editor case, but isEditor is left alone, so the system language
  // decides.
  tw.world.App().systemLanguage = "Czech";
  {
    eng::World::Batch batch(tw.world);
    Lm& m = tw.Create("Lokalizace").AddComponent<Lm>();
    m.systemovyJazyk = {L::English, L::Czech, L::Japanese};
    m.debug.typ = Lm::TypJazyk::Nastaveny;
    m.debug.jazyk = L::Japanese;
  }
  EXPECT_EQ(Lm::soucasnyJazyk, L::Czech);
}

TEST_F(LanguageChoice, MessagesReadInTheCurrentLanguage) {
  // A message passes two gates: the current language must be in the list, and it must have a text
  // of its own. Failing either gives the English "Player".
  struct Case {
    std::vector<L> seznam;
    L soucasny;
    const char* ocekavany;
  };
  const Case cases[] = {
      {{L::English, L::Czech}, L::Czech, "Hrac"},
      {{L::English, L::Czech}, L::German, "Player"},                // not in the list
      {{L::English, L::German}, L::German, "Player"},               // listed, no column of its own
      {{}, L::Czech, "Player"},                                     // empty list
      {{L::English, L::ChineseTraditional}, L::Chinese, "Player"},  // 6 itself is not listed
      {{L::English, L::ChineseTraditional}, L::ChineseTraditional, "玩家"},
      {{L::English, L::Chinese}, L::Chinese, "玩家"},
      {{L::Slovak}, L::Slovak, "Hrac"},
      {{L::Japanese}, L::Japanese, "プレイヤー"},
      {{L::Russian}, L::Russian, "ИГРОК"},
      {{L::Spanish}, L::Spanish, "Jugador"},
      {{L::Portuguese}, L::Portuguese, "Jogador"},
  };
  // One manager serves all rows. The list and the language are overwritten directly, which works
  // because the accessor consults both at each call.
  Lm& m = Vytvor({}, "English");
  for (const Case& c : cases) {
    m.systemovyJazyk = c.seznam;
    Lm::soucasnyJazyk = c.soucasny;
    EXPECT_EQ(m.LokalizaceHrac(), c.ocekavany) << SystemLanguageName(c.soucasny);
  }
}

TEST_F(LanguageChoice, ChineseProperty) {
  // Choosing on creation folds the variants to Chinese, but code that sets soucasnyJazyk itself
  // can leave one there, so all three must answer true.
  for (L j : {L::Chinese, L::ChineseSimplified, L::ChineseTraditional}) {
    Lm::soucasnyJazyk = j;
    EXPECT_TRUE(Lm::CinskyJazyk());
  }
  for (L j : {L::Japanese, L::English, L::Unknown}) {
    Lm::soucasnyJazyk = j;
    EXPECT_FALSE(Lm::CinskyJazyk());
  }
}

TEST_F(LanguageChoice, LanguageNamesRoundTrip) {
  // Runs over 0 to kSystemLanguageCount - 1, so a new language needs both its name and a raised
  // count.
  for (int i = 0; i < kSystemLanguageCount; ++i) {
    const L j = static_cast<L>(i);
    // The lookup returns an optional; an unknown name gives an empty one, which compares unequal
    // and fails here.
    EXPECT_EQ(SystemLanguageFromName(SystemLanguageName(j)), j);
  }
  EXPECT_STREQ(SystemLanguageName(L::SerboCroatian), "SerboCroatian");
  EXPECT_STREQ(SystemLanguageName(L::Unknown), "Unknown");
  // Pins the number itself, which the round trip alone would not notice shifting.
  EXPECT_EQ(static_cast<int>(L::Hindi), 42);
  // Names are matched with their case, and a miss is an empty optional, not Unknown.
  EXPECT_FALSE(SystemLanguageFromName("english").has_value());
}

TEST_F(LanguageChoice, AutoInitElementsLocalisedAfterTheChoice) {
  tw.world.App().systemLanguage = "Czech";
  std::vector<eng::Text*> texty;
  std::vector<GUILokalizaceText*> prvky;
  {
    eng::World::Batch batch(tw.world);
    // The elements come first in the scene: localising themselves on creation they would run
    // before the language is known, so they leave it to the manager.
    for (const char* name : {"A", "B"}) {
      eng::SceneObject& o = tw.Create(name);
      eng::Text& t = o.AddComponent<eng::Text>();
      t.text = "puvodni";
      GUILokalizaceText& l = o.AddComponent<GUILokalizaceText>();
      l.autoProved = false;
      l.text = &t;
      // The name is part of the text, so two elements that received each other's entry would be
      // noticed.
      l.lokalizace = {{.lokalizovanyText = std::string(name) + " cesky", .jazyk = {L::Czech}}};
      texty.push_back(&t);
      prvky.push_back(&l);
    }
    Lm& m = tw.Create("Lokalizace").AddComponent<Lm>();
    m.systemovyJazyk = {L::English, L::Czech};
    // The manager works through this list only after it has chosen Czech. The other way round, the
    // elements would use whatever language the static held before.
    m.autoProvedInit = {prvky[0], prvky[1]};
  }
  EXPECT_EQ(texty[0]->text, "A cesky");
  EXPECT_EQ(texty[1]->text, "B cesky");
  EXPECT_TRUE(prvky[1]->Prelozeno());
}

}  // namespace
}  // namespace tabletop
