// The table of system messages (GUILokalizaceTabulka.cpp): its structure - every message in
// every language, no empty cell, balanced markup, the argument where it belongs - and that each
// accessor reads its rows with both font switches and both progression wordings.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "TestWorld.h"
#include "localisation/GUILokalizaceManager.h"

namespace tabletop {
namespace {

using Lm = GUILokalizaceManager;

// The eight languages that have rows in the table. ChineseSimplified and ChineseTraditional are
// not among them, because they read the Chinese row.
constexpr SystemLanguage EN = SystemLanguage::English;
constexpr SystemLanguage SK = SystemLanguage::Slovak;
constexpr SystemLanguage CZ = SystemLanguage::Czech;
constexpr SystemLanguage CN = SystemLanguage::Chinese;
constexpr SystemLanguage SP = SystemLanguage::Spanish;
constexpr SystemLanguage PT = SystemLanguage::Portuguese;
constexpr SystemLanguage JP = SystemLanguage::Japanese;
constexpr SystemLanguage RU = SystemLanguage::Russian;

// The argument-taking messages are called with "Cardboard" (VR name) and "90" (angle).
const std::map<std::string, std::function<std::string(const Lm&)>> kZpravy = {
    {"LokalizaceRestart", [](const GUILokalizaceManager& m) { return m.LokalizaceRestart(); }},
    {"LokalizaceSelfpromoLoading", [](const GUILokalizaceManager& m) { return m.LokalizaceSelfpromoLoading(); }},
    {"LokalizaceSelfpromoNoInternet", [](const GUILokalizaceManager& m) { return m.LokalizaceSelfpromoNoInternet(); }},
    {"LokalizaceSelfpromoServerUnavailable",
     [](const GUILokalizaceManager& m) { return m.LokalizaceSelfpromoServerUnavailable(); }},
    {"LokalizaceZarizeniNeniPodporovano",
     [](const GUILokalizaceManager& m) { return m.LokalizaceZarizeniNeniPodporovano(); }},
    {"LokalizaceNeniPodporovanVRMode",
     [](const GUILokalizaceManager& m) { return m.LokalizaceNeniPodporovanVRMode("Cardboard"); }},
    {"LokalizaceTroubleVR", [](const GUILokalizaceManager& m) { return m.LokalizaceTroubleVR(); }},
    {"LokalizacePotrebujesGamepad", [](const GUILokalizaceManager& m) { return m.LokalizacePotrebujesGamepad(); }},
    {"LokalizacePotrebujesGyroscope", [](const GUILokalizaceManager& m) { return m.LokalizacePotrebujesGyroscope(); }},
    {"LokalizaceLandscapeLeft", [](const GUILokalizaceManager& m) { return m.LokalizaceLandscapeLeft("90"); }},
    {"LokalizaceLandscapeRight", [](const GUILokalizaceManager& m) { return m.LokalizaceLandscapeRight("90"); }},
    {"LokalizaceVarovaniBezGyra", [](const GUILokalizaceManager& m) { return m.LokalizaceVarovaniBezGyra(); }},
    {"LokalizaceHrac", [](const GUILokalizaceManager& m) { return m.LokalizaceHrac(); }},
    {"LokalizaceLMVseMusiBytDohrano", [](const GUILokalizaceManager& m) { return m.LokalizaceLMVseMusiBytDohrano(); }},
    {"LokalizaceLMRewardOdemknuti", [](const GUILokalizaceManager& m) { return m.LokalizaceLMRewardOdemknuti(); }},
    {"LokalizaceLMLevelZamcen", [](const GUILokalizaceManager& m) { return m.LokalizaceLMLevelZamcen(); }},
    {"LokalizaceLMLevelZamcenVR", [](const GUILokalizaceManager& m) { return m.LokalizaceLMLevelZamcenVR(); }},
    {"LokalizaceProgressReset", [](const GUILokalizaceManager& m) { return m.LokalizaceProgressReset(); }},
    {"LokalizaceOdemceno", [](const GUILokalizaceManager& m) { return m.LokalizaceOdemceno(); }},
    {"LokalizaceEPAktivni", [](const GUILokalizaceManager& m) { return m.LokalizaceEPAktivni(); }},
    {"LokalizaceEPDeaktivni", [](const GUILokalizaceManager& m) { return m.LokalizaceEPDeaktivni(); }},
    {"LokalizaceEPMusisZapnout", [](const GUILokalizaceManager& m) { return m.LokalizaceEPMusisZapnout(); }},
    {"LokalizaceEPNeniKompatibilni", [](const GUILokalizaceManager& m) { return m.LokalizaceEPNeniKompatibilni(); }},
    {"LokalizaceExtreme", [](const GUILokalizaceManager& m) { return m.LokalizaceExtreme(); }},
    {"LokalizaceRewardNeniDustupny", [](const GUILokalizaceManager& m) { return m.LokalizaceRewardNeniDustupny(); }},
    {"LokalizaceRewardVRNemam", [](const GUILokalizaceManager& m) { return m.LokalizaceRewardVRNemam(); }},
    {"LokalizaceBezpecnaKvalitaSnizeno",
     [](const GUILokalizaceManager& m) { return m.LokalizaceBezpecnaKvalitaSnizeno(); }},
};

// Opening and closing colour tags pair up in order.
bool ZnackyVyvazene(std::string_view s) {
  // Counts the tags open at position i. A closing tag that comes first takes it to -1 and fails at
  // once, so "</color><color=" is rejected although the numbers of tags match.
  int otevreno = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // 7 and 8 are the lengths of the two tags. Near the end of the text compare() takes only what
    // is left, so it does not read past the end.
    if (s.compare(i, 7, "<color=") == 0) ++otevreno;
    else if (s.compare(i, 8, "</color>") == 0 && --otevreno < 0) return false;
  }
  // Anything above zero is a tag that was opened and not closed.
  return otevreno == 0;
}

// Names the messages that must contain "{0}". A new message with an argument has to be added here,
// or the structure test rejects its rows. The copy to std::string makes == compare the characters
// instead of two addresses.
bool MaArgument(const char* zprava) {
  const std::string n = zprava;
  return n == "LokalizaceNeniPodporovanVRMode" || n == "LokalizaceLandscapeLeft" || n == "LokalizaceLandscapeRight";
}

// Lists all eight languages in the manager, so that none of them falls back to English for not
// being listed.
class MessageTable : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SceneObject& o = tw.Create("Lokalizace");
    // The language picked on creation does not matter here: the tests set soucasnyJazyk themselves
    // before they read a message.
    manager = &o.AddComponent<Lm>();
    manager->systemovyJazyk = {EN, SK, CZ, CN, SP, PT, JP, RU};
  }

  eng::test::TestWorld tw;
  Lm* manager = nullptr;
};

TEST(MessageTableStructure, EveryMessageInEachOfTheEightLanguagesOnceAndEveryAccessorInTheTable) {
  std::map<std::string, std::map<SystemLanguage, int>> seen;
  // Counts rows per message and language, so a doubled row shows up as 2 and a missing one as a
  // missing key.
  for (const ZpravaPreklad& r : TabulkaZprav()) ++seen[r.zprava][r.jazyk];
  const std::set<SystemLanguage> osm{EN, SK, CZ, CN, SP, PT, JP, RU};
  for (const auto& [name, jazyky] : seen) {
    EXPECT_TRUE(kZpravy.count(name)) << name << " has rows but no accessor";
    // Eight different languages, each of them checked below to be in osm, means exactly that set.
    EXPECT_EQ(jazyky.size(), 8u) << name;
    for (const auto& [jazyk, count] : jazyky) {
      EXPECT_TRUE(osm.count(jazyk)) << name << ": " << SystemLanguageName(jazyk) << " is not one of the eight";
      EXPECT_EQ(count, 1) << name << " " << SystemLanguageName(jazyk);
    }
  }
  // The opposite direction of the check above: an accessor whose message has no row would
  // otherwise go unnoticed.
  for (const auto& [name, accessor] : kZpravy) EXPECT_TRUE(seen.count(name)) << name << " has no rows";
}

TEST(MessageTableStructure, NoEmptyCellBalancedMarkupAndTheArgumentWhereItBelongs) {
  for (const ZpravaPreklad& r : TabulkaZprav()) {
    SCOPED_TRACE(std::string(r.zprava) + " " + SystemLanguageName(r.jazyk));
    EXPECT_NE(*r.level, '\0') << "the main text is never empty";
    // Covers both wordings, each with its plain-letter variant. Only the first cell is mandatory,
    // since the others fall back to it when empty.
    for (const char* text : {r.level, r.levelBezDiakritiky, r.mise, r.miseBezDiakritiky}) {
      if (*text == '\0') continue;  // the same as the main text
      EXPECT_TRUE(ZnackyVyvazene(text)) << text;
      // Compares two bools, so "{0}" has to be there for the three messages with an argument and
      // must not appear in the rest.
      EXPECT_EQ(std::string_view(text).find("{0}") != std::string_view::npos, MaArgument(r.zprava)) << text;
    }
  }
}

// Each accessor reads its own rows: the language, the font switch, the wording, the argument.
TEST_F(MessageTable, EveryAccessorReadsItsRowsWithBothSwitches) {
  for (const ZpravaPreklad& r : TabulkaZprav()) {
    const auto accessor = kZpravy.find(r.zprava);
    // Stops the test here, because the iterator is dereferenced below.
    ASSERT_NE(accessor, kZpravy.end()) << r.zprava;
    for (bool diakritika : {true, false}) {
      for (Lm::LevelJmeno levelJmeno : {Lm::LevelJmeno::Level, Lm::LevelJmeno::Mission}) {
        manager->diakritikaFont = diakritika;
        manager->levelJmeno = levelJmeno;
        Lm::soucasnyJazyk = r.jazyk;
        // The mission wording counts only where the row has one; an empty cell keeps the level
        // wording.
        const bool mise = levelJmeno == Lm::LevelJmeno::Mission && *r.mise != '\0';
        const char* bez = mise ? r.miseBezDiakritiky : r.levelBezDiakritiky;
        // The plain variant is taken from the wording already chosen, and if it is empty the
        // accented text of that same wording is used. With accents off, Mission set, mise filled
        // and miseBezDiakritiky empty, the result is mise, not levelBezDiakritiky.
        std::string ocekavany = !diakritika && *bez != '\0' ? bez : (mise ? r.mise : r.level);
        // Puts in the argument that kZpravy passes to the accessor, so the two places must agree.
        // 3 is the length of "{0}", and only the first occurrence is replaced.
        if (size_t at = ocekavany.find("{0}"); at != std::string::npos)
          ocekavany.replace(at, 3, std::string(r.zprava) == "LokalizaceNeniPodporovanVRMode" ? "Cardboard" : "90");
        EXPECT_EQ(accessor->second(*manager), ocekavany)
            << r.zprava << " in " << SystemLanguageName(r.jazyk) << (diakritika ? ", accented" : ", plain")
            << (levelJmeno == Lm::LevelJmeno::Mission ? ", mission" : ", level");
      }
    }
  }
}

// A few cells pinned by value: each kind of variant once.
TEST_F(MessageTable, PinnedCells) {
  // The test above takes its expected text from the table itself, so a wrong cell would pass it.
  // The literals here do not depend on the table.
  Lm::soucasnyJazyk = PT;
  manager->diakritikaFont = true;
  EXPECT_EQ(manager->LokalizaceRestart(), "O aplicativo será reiniciado");
  // The switches stay as set for the steps that follow: plain letters from here on, the mission
  // wording from its own line on.
  manager->diakritikaFont = false;
  EXPECT_EQ(manager->LokalizaceRestart(), "O aplicativo sera reiniciado");
  Lm::soucasnyJazyk = EN;
  EXPECT_EQ(manager->LokalizaceLMVseMusiBytDohrano(), "YOU HAVE TO COMPLETE\nALL LEVELS");
  manager->levelJmeno = Lm::LevelJmeno::Mission;
  EXPECT_EQ(manager->LokalizaceLMVseMusiBytDohrano(), "YOU HAVE TO COMPLETE\nALL MISSIONS");
  Lm::soucasnyJazyk = JP;
  EXPECT_EQ(manager->LokalizaceNeniPodporovanVRMode("Cardboard"),
            "お使いの端末はCardboardに対応していません。\n\n他のVRモードを選択してください。");
  Lm::soucasnyJazyk = SystemLanguage::ChineseTraditional;
  EXPECT_EQ(manager->LokalizaceSelfpromoLoading(), "LOADING") << "a language outside the manager's list reads English";
  // Adding the variant to the list is the only change between the two checks, so the list alone
  // decides between English and Chinese.
  manager->systemovyJazyk.push_back(SystemLanguage::ChineseTraditional);
  EXPECT_EQ(manager->LokalizaceSelfpromoLoading(), "載入中") << "the Chinese variants read the Chinese cell";
}

}  // namespace
}  // namespace tabletop
