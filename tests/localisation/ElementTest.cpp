// Per-element translations: exact and wildcard entries, what applying an entry changes, the
// lookups, and the delayed localisation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "localisation/GUILokalizaceManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Font.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace tabletop {
namespace {

using L = SystemLanguage;
using Entry = GUILokalizaceText::Lokalizace;

// The current language is static and shared by all elements, so the fixture sets it before each
// test and resets it afterwards, or one test's language would leak into the next.
class Element : public ::testing::Test {
 protected:
  void SetUp() override { GUILokalizaceManager::soucasnyJazyk = L::Czech; }
  void TearDown() override { GUILokalizaceManager::soucasnyJazyk = L::Afrikaans; }

  // An element with a UI text, not yet localised (autoProved off).
  GUILokalizaceText& Prvek(std::vector<Entry> entries) {
    // The batch closes when the function returns, so creation callbacks have run by the time the
    // caller holds the reference.
    eng::World::Batch batch(tw.world);  // settings in place before Awake
    eng::SceneObject& o = tw.Create("Prvek");
    // Points to the text of the newest element: each further call of Prvek moves it on.
    text = &o.AddComponent<eng::Text>();
    text->text = "original";
    text->fontSize = 20;
    text->lineSpacing = 1;
    GUILokalizaceText& l = o.AddComponent<GUILokalizaceText>();
    l.autoProved = false;
    l.text = text;
    l.lokalizace = std::move(entries);
    return l;
  }

  eng::test::TestWorld tw;
  eng::Text* text = nullptr;
};

TEST_F(Element, ExactAndWildcardEntries) {
  // Two expectations per row, because the two searches differ. Proved keeps looking past a
  // wildcard for an exact entry, while the lookup stops at the first entry that fits. With
  // wildcard "A" before Czech "B", the element shows "B" but the lookup returns "A".
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    L jazyk;
    const char* shown;   // after Proved
    const char* lookup;  // VratLokalizaci("original")
  };
  const Case cases[] = {
      {"wildcard first, exact second",
       {{.lokalizovanyText = "A", .jazyk = {L::Unknown}}, {.lokalizovanyText = "B", .jazyk = {L::Czech}}},
       L::Czech,
       "B",
       "A"},
      {"exact first stops the search",
       {{.lokalizovanyText = "B", .jazyk = {L::Czech}}, {.lokalizovanyText = "A", .jazyk = {L::Unknown}}},
       L::Czech,
       "B",
       "B"},
      {"later wildcard overrides an earlier one",
       {{.lokalizovanyText = "A", .jazyk = {L::Unknown}}, {.lokalizovanyText = "C", .jazyk = {L::Unknown}}},
       L::German,
       "C",
       "A"},
      {"wildcard serves a language without its own entry",
       {{.lokalizovanyText = "B", .jazyk = {L::Czech}}, {.lokalizovanyText = "A", .jazyk = {L::Unknown}}},
       L::German,
       "A",
       "A"},
      {"entry for several languages",
       {{.lokalizovanyText = "S", .jazyk = {L::English, L::Slovak}}},
       L::Slovak,
       "S",
       "S"},
      {"no match leaves the element",
       {{.lokalizovanyText = "B", .jazyk = {L::Czech}}},
       L::Japanese,
       "original",
       "original"},
      {"no entries", {}, L::Czech, "original", "original"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the lookup and Proved, which both read the static language when they are called.
    GUILokalizaceManager::soucasnyJazyk = c.jazyk;
    GUILokalizaceText& l = Prvek(c.entries);
    EXPECT_EQ(l.VratLokalizaci("original"), c.lookup);
    // The lookup alone must not mark the element as localised.
    EXPECT_FALSE(l.Prelozeno());
    l.Proved();
    EXPECT_EQ(text->text, c.shown);
    // True for the rows without a match too: it tells that Proved has run, not that the text
    // changed.
    EXPECT_TRUE(l.Prelozeno());
  }
}

TEST_F(Element, ApplyingAnEntry) {
  eng::SceneObject& lokalizovany = tw.Create("lokalizovany");
  // Starts hidden, so being active at the end can only come from the entry.
  lokalizovany.SetActive(false);
  eng::SceneObject& schovej = tw.Create("schovej");
  eng::SceneObject& puvodni = tw.Create("puvodni");
  eng::SceneObject& zvuk = tw.Create("zvuk");
  eng::AudioSource& audio = zvuk.AddComponent<eng::AudioSource>();
  // With playOnAwake left on, a playing source would not prove that the entry started it.
  audio.playOnAwake = false;
  audio.clip = std::make_shared<eng::AudioClip>("hlas", 48000, 1, 48000);
  eng::SceneObject& mesh = tw.Create("mesh");
  eng::TextMesh& textMesh = mesh.AddComponent<eng::TextMesh>();
  auto font = std::make_shared<eng::Font>("cesky", "/fonts/cesky.ttf");

  // Designated initialisers have to follow the order in which Lokalizace declares its members, so
  // a reordered struct breaks this list.
  GUILokalizaceText& l = Prvek({{.lokalizovanyText = "Ahoj",
                                 .jazyk = {L::Czech},
                                 .velikostOverride = 32,
                                 .lineSpaceOverride = 1.5f,
                                 .fontOverride = font,
                                 .lokalizovany = &lokalizovany,
                                 .schovej = &schovej,
                                 .puvodni = &puvodni,
                                 .audio = &audio}});
  // A second target besides the UI text; one entry has to write its string to both.
  l.textMesh = &textMesh;
  l.Proved();
  EXPECT_EQ(text->text, "Ahoj");
  EXPECT_EQ(textMesh.text, "Ahoj");
  EXPECT_EQ(text->fontSize, 32);
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.5f);
  EXPECT_EQ(text->font, font);
  EXPECT_TRUE(lokalizovany.ActiveSelf());
  EXPECT_FALSE(schovej.ActiveSelf());
  EXPECT_FALSE(puvodni.ActiveSelf());
  EXPECT_TRUE(audio.IsPlaying());
  EXPECT_EQ(l.VratVelikost(), 32);
}

TEST_F(Element, OverridesAppliedOnlyAboveTheirThresholds) {
  // Both overrides sit at values that do not count as set: size 0 and spacing 0.01 leave the
  // element at its 20 and 1.0.
  GUILokalizaceText& l =
      Prvek({{.lokalizovanyText = "Ahoj", .jazyk = {L::Czech}, .velikostOverride = 0, .lineSpaceOverride = 0.01f}});
  auto puvodniFont = std::make_shared<eng::Font>("puvodni", "/fonts/a.ttf");
  // The entry has no font, so this one must remain; a Proved that copied the empty override would
  // clear it.
  text->font = puvodniFont;
  l.Proved();
  EXPECT_EQ(text->text, "Ahoj");
  EXPECT_EQ(text->fontSize, 20);
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.0f);
  EXPECT_EQ(text->font, puvodniFont);
  // Returns the entry's raw override, not the 20 in use. The answer is also 0 when no entry fits,
  // so a caller cannot tell the two cases apart.
  EXPECT_EQ(l.VratVelikost(), 0);

  GUILokalizaceManager::soucasnyJazyk = L::Japanese;
  EXPECT_EQ(l.VratVelikost(), 0) << "no match";
}

TEST_F(Element, LocalisesOnCreationWhenAutoProved) {
  // Declared outside the block because the batch has to close, and the element be created in full,
  // before the checks. autoProved is not touched, so this also covers its default.
  eng::Text* t = nullptr;
  GUILokalizaceText* l = nullptr;
  {
    eng::World::Batch batch(tw.world);  // settings in place before Awake, as in a scene
    eng::SceneObject& o = tw.Create("Prvek");
    t = &o.AddComponent<eng::Text>();
    l = &o.AddComponent<GUILokalizaceText>();
    l->text = t;
    l->lokalizace = {{.lokalizovanyText = "Ahoj", .jazyk = {L::Czech}}};
  }
  EXPECT_EQ(t->text, "Ahoj");
  EXPECT_TRUE(l->Prelozeno());
}

TEST_F(Element, DelayedLocalisationOnRealTime) {
  GUILokalizaceText& l = Prvek({{.lokalizovanyText = "Ahoj", .jazyk = {L::Czech}}});
  tw.SetTimeScale(0);  // real time: a paused game still localises
  l.ProvedCekej(1.0f);
  EXPECT_TRUE(l.CekaNaProvedeni());
  tw.StepSeconds(0.5f, 0.1f);
  l.ProvedCekej(0.1f);  // ignored: one is pending
  tw.StepSeconds(0.3f, 0.1f);
  // 0.5 + 0.3 = 0.8 s have passed, short of the first request's 1.0 s. Had the second request been
  // taken, it would have fired at about 0.6 s and the text would already have changed. The next
  // 0.3 s lead to 1.1 s and the change.
  EXPECT_EQ(text->text, "original");
  tw.StepSeconds(0.3f, 0.1f);
  EXPECT_EQ(text->text, "Ahoj");
  EXPECT_FALSE(l.CekaNaProvedeni());

  // Once done, a new delayed request is taken.
  text->text = "original";
  l.ProvedCekej(0.2f);
  tw.StepSeconds(0.3f, 0.1f);
  EXPECT_EQ(text->text, "Ahoj");
}

TEST_F(Element, DeactivationEndsAPendingDelayedLocalisation) {
  GUILokalizaceText& l = Prvek({{.lokalizovanyText = "Ahoj", .jazyk = {L::Czech}}});
  l.ProvedCekej(0.5f);
  // Deactivating the owner both ends the waiting routine and clears the pending state;
  // reactivating does not bring the request back.
  l.Owner().SetActive(false);
  EXPECT_FALSE(l.CekaNaProvedeni());
  l.Owner().SetActive(true);
  tw.StepSeconds(1.0f, 0.1f);
  EXPECT_EQ(text->text, "original") << "the ended routine never runs";
  // Accepted only because the pending state was cleared; otherwise it would be ignored like a
  // second request during a wait.
  l.ProvedCekej(0.2f);
  tw.StepSeconds(0.3f, 0.1f);
  EXPECT_EQ(text->text, "Ahoj");
}

TEST_F(Element, ValidationFoldsLegacyFields) {
  GUILokalizaceText& l = Prvek({{.lokalizovanyText = "Ahoj", .jazyk = {L::Czech}}});
  eng::SceneObject& stary = tw.Create("stary");
  eng::Text& staryText = stary.AddComponent<eng::Text>();
  // The component's own target is emptied so that the target stored in the entry can move up into
  // it.
  l.text = nullptr;
  l.lokalizace[0].text = &staryText;
  // Travels the other way from the text: from the component's debug block down into the entry.
  l.debug.automatickyPreklad = true;
  l.debugZdrojPrekladu = "slovnik";
  l.textCZ = &stary;
  l.OnValidate();
  EXPECT_EQ(l.text.Get(), &staryText);
  // A moved value also leaves its old place, which is why the checks come in pairs of new and old
  // field.
  EXPECT_FALSE(l.lokalizace[0].text);
  EXPECT_TRUE(l.lokalizace[0].automatickyPreklad);
  EXPECT_FALSE(l.debug.automatickyPreklad);
  EXPECT_EQ(l.debug.zdrojPrekladu, "slovnik");
  EXPECT_TRUE(l.debugZdrojPrekladu.empty());
  EXPECT_TRUE(tw.log.Contains("CONVERT AUTO PREKLADU"));
  EXPECT_TRUE(tw.log.Contains("CONVERT Prvek"));
  EXPECT_TRUE(tw.log.Contains("CONVERT: GUI lokalizace text: Prvek"));
  EXPECT_TRUE(tw.log.Contains("<color=red>Mam tam GO objekty! </color>Prvek"));
}

}  // namespace
}  // namespace tabletop
