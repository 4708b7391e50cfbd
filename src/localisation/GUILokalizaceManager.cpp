// The language choice and the table of system messages.
#include "localisation/GUILokalizaceManager.h"

#include <algorithm>
#include <array>

#include "localisation/GUILokalizaceText.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

namespace {

// The position is the enum value: both functions below cast between the two, so "Czech" at index 7
// must be the language numbered 7. When kSystemLanguageCount grows, a name has to be added as
// well; an entry left out would be a null pointer, which the comparison in SystemLanguageFromName
// must not meet.
constexpr std::array<const char*, kSystemLanguageCount> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi",      "Unknown",
};

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  const int i = static_cast<int>(language);
  // A number outside the table, such as one cast from foreign data, gives "Unknown" instead of
  // reading past the end.
  return i >= 0 && i < kSystemLanguageCount ? kNames[static_cast<size_t>(i)] : "Unknown";
}

// The match is exact, including case: "Czech" is found, "czech" is not. "Unknown" has its own row,
// so it returns that language and not an empty optional.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
  for (int i = 0; i < kSystemLanguageCount; ++i)
    if (name == kNames[static_cast<size_t>(i)]) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

bool JeCinskyJazyk(SystemLanguage language) {
  return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
         language == SystemLanguage::ChineseTraditional;
}

SystemLanguage NormalizujJazyk(SystemLanguage language) {
  // Both returns of VyberJazyk pass through here, so the choice made in Awake is never the
  // simplified or traditional kind.
  return JeCinskyJazyk(language) ? SystemLanguage::Chinese : language;
}

// Until Awake has chosen, messages come out in English: VratPreklad has no text for this starting
// value, whether or not it is in the list.
eng::WorldValue<SystemLanguage> GUILokalizaceManager::soucasnyJazyk{SystemLanguage::Afrikaans};
eng::Instance<GUILokalizaceManager> GUILokalizaceManager::instance;

void GUILokalizaceManager::Awake() {
  instance = this;
  // Chosen before the loop, so each Proved() runs with the instance and the language already set.
  soucasnyJazyk = VyberJazyk();
  for (const auto& element : autoProvedInit)
    if (GUILokalizaceText* t = element.Get()) t->Proved();
}

SystemLanguage GUILokalizaceManager::PrvniJazyk() const {
  // The test is needed because front() on an empty list is undefined.
  return systemovyJazyk.empty() ? SystemLanguage::English : systemovyJazyk.front();
}

SystemLanguage GUILokalizaceManager::VyberJazyk() const {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // A stored choice wins over both the device language and the editor's debug setting. The number
  // is a position in systemovyJazyk, not a language number, so reordering that list changes what
  // stored values mean. With the list English, Czech, Slovak a stored 2 gives Slovak, while 3 or
  // -1 gives English. The fallback is not written back.
  if (prefs.HasKey(kKlicJazyk)) {
    // The stored value comes from outside the program: any int may be there. A position
    // outside the list falls back to the first language, as a missing one does.
    const int i = prefs.GetInt(kKlicJazyk);
    const bool platny = i >= 0 && static_cast<size_t>(i) < systemovyJazyk.size();
    return NormalizujJazyk(platny ? systemovyJazyk[static_cast<size_t>(i)] : PrvniJazyk());
  }

  // A device name that is not in the table becomes Unknown and goes through the same list check as
  // the others.
  SystemLanguage jazyk = SystemLanguageFromName(GetWorld().App().systemLanguage).value_or(SystemLanguage::Unknown);
  if (GetWorld().App().isEditor) {
    switch (debug.typ) {
      case TypJazyk::Systemovy: break;
      // The debug language must still pass the list check below; one that is not listed ends as
      // the first language.
      case TypJazyk::Nastaveny: jazyk = debug.jazyk; break;
      case TypJazyk::Nahodny:
        // With an empty list there is nothing to index, so the device language stays and the check
        // below turns it into English.
        if (!systemovyJazyk.empty())
          jazyk = systemovyJazyk[static_cast<size_t>(
              GetWorld().GetRandom().Range(0, static_cast<int>(systemovyJazyk.size())))];
        break;
    }
  }
  if (std::find(systemovyJazyk.begin(), systemovyJazyk.end(), jazyk) != systemovyJazyk.end()) {
    eng::Log::Info(std::string("GUILokalizaceManager: Jazyk byl nalezen ") + SystemLanguageName(jazyk));
  } else {
    // Logged before the replacement, so the message names the language that was missed.
    eng::Log::Info(std::string("GUILokalizaceManager: Jazyk nebyl nalezen ") + SystemLanguageName(jazyk) +
                   ", nastavuji prvni jazyk");
    jazyk = PrvniJazyk();
  }
  return NormalizujJazyk(jazyk);
}

std::string GUILokalizaceManager::VratPreklad(const Preklady& p) const {
  if (systemovyJazyk.empty()) return p.EN;
  // A current language outside the list gives English even if p holds its text: with English and
  // Czech listed, Slovak returns p.EN.
  if (std::find(systemovyJazyk.begin(), systemovyJazyk.end(), soucasnyJazyk) == systemovyJazyk.end()) return p.EN;
  // A listed language without a field of its own, such as German, also takes the default. The
  // chosen field is returned as it is: an empty one stays empty and English does not step in.
  switch (soucasnyJazyk) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return p.CN;
    case SystemLanguage::Czech: return p.CZ;
    case SystemLanguage::Japanese: return p.JP;
    case SystemLanguage::Portuguese: return p.PT;
    case SystemLanguage::Slovak: return p.SK;
    case SystemLanguage::Spanish: return p.SP;
    case SystemLanguage::Russian: return p.RU;
    default: return p.EN;
  }
}

// ---- the message table (GUILokalizaceTabulka.cpp)

std::string GUILokalizaceManager::Zprava(std::string_view nazev, std::string_view argument) const {
  // Collects the message in every language the table has for it, one row per language, and lets
  // VratPreklad pick. The loop runs to the end of the table, so a message's rows need not stand
  // together; if a language occurs twice, the later row wins.
  Preklady p;
  bool nalezena = false;
  for (const ZpravaPreklad& r : TabulkaZprav()) {
    if (nazev != r.zprava) continue;
    nalezena = true;
    // The mission wording needs both the setting and a text in the row; a row without one uses its
    // level wording in either case.
    const bool mise = levelJmeno == LevelJmeno::Mission && *r.mise != '\0';
    const char* text = mise ? r.mise : r.level;
    // Taken from the same wording as text, so a mission message never ends up with the level's
    // plain form.
    const char* bez = mise ? r.miseBezDiakritiky : r.levelBezDiakritiky;
    // The plain form is used only when the font lacks diacritics and the row has one; otherwise
    // the normal text stays.
    std::string t = !diakritikaFont && *bez != '\0' ? bez : text;
    // Only the first {0} is replaced, and 3 is its length: "VR {0}" with "X" becomes "VR X". A
    // text without the mark ignores the argument.
    if (size_t at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, argument);
    switch (r.jazyk) {
      case SystemLanguage::English: p.EN = std::move(t); break;
      case SystemLanguage::Slovak: p.SK = std::move(t); break;
      case SystemLanguage::Czech: p.CZ = std::move(t); break;
      case SystemLanguage::Chinese: p.CN = std::move(t); break;
      case SystemLanguage::Spanish: p.SP = std::move(t); break;
      case SystemLanguage::Portuguese: p.PT = std::move(t); break;
      case SystemLanguage::Japanese: p.JP = std::move(t); break;
      case SystemLanguage::Russian: p.RU = std::move(t); break;
      // A new language needs a field in Preklady, a case here and one in VratPreklad. Chinese rows
      // must carry plain Chinese: the other two kinds are accepted by VratPreklad but end up here.
      default: ENG_ASSERT(false, "the message table holds a language outside the eight");
    }
  }
  // A mistyped name matches no row and leaves every field empty, so without this check it would
  // show only as a blank text.
  ENG_ASSERT(nalezena, "a message accessor has no rows in the message table");
  return VratPreklad(p);
}

// The accessors from here on pass a key that must equal the table's zprava exactly, so a key and
// its rows have to be renamed together. Nothing is cached: each call builds the text again, so it
// follows a change of soucasnyJazyk, levelJmeno or diakritikaFont.
std::string GUILokalizaceManager::LokalizaceRestart() const { return Zprava("LokalizaceRestart"); }
std::string GUILokalizaceManager::LokalizaceSelfpromoLoading() const { return Zprava("LokalizaceSelfpromoLoading"); }
std::string GUILokalizaceManager::LokalizaceSelfpromoNoInternet() const {
  return Zprava("LokalizaceSelfpromoNoInternet");
}
std::string GUILokalizaceManager::LokalizaceSelfpromoServerUnavailable() const {
  return Zprava("LokalizaceSelfpromoServerUnavailable");
}
std::string GUILokalizaceManager::LokalizaceZarizeniNeniPodporovano() const {
  return Zprava("LokalizaceZarizeniNeniPodporovano");
}
std::string GUILokalizaceManager::LokalizaceNeniPodporovanVRMode(const std::string& vrJmeno) const {
  return Zprava("LokalizaceNeniPodporovanVRMode", vrJmeno);
}
std::string GUILokalizaceManager::LokalizaceTroubleVR() const { return Zprava("LokalizaceTroubleVR"); }
std::string GUILokalizaceManager::LokalizacePotrebujesGamepad() const { return Zprava("LokalizacePotrebujesGamepad"); }
std::string GUILokalizaceManager::LokalizacePotrebujesGyroscope() const {
  return Zprava("LokalizacePotrebujesGyroscope");
}
std::string GUILokalizaceManager::LokalizaceLandscapeLeft(const std::string& uhel) const {
  // The angle arrives as finished text and is inserted unchanged, so rounding is up to the caller.
  return Zprava("LokalizaceLandscapeLeft", uhel);
}
std::string GUILokalizaceManager::LokalizaceLandscapeRight(const std::string& uhel) const {
  return Zprava("LokalizaceLandscapeRight", uhel);
}
std::string GUILokalizaceManager::LokalizaceVarovaniBezGyra() const { return Zprava("LokalizaceVarovaniBezGyra"); }
std::string GUILokalizaceManager::LokalizaceHrac() const { return Zprava("LokalizaceHrac"); }
std::string GUILokalizaceManager::LokalizaceLMVseMusiBytDohrano() const {
  return Zprava("LokalizaceLMVseMusiBytDohrano");
}
std::string GUILokalizaceManager::LokalizaceLMRewardOdemknuti() const { return Zprava("LokalizaceLMRewardOdemknuti"); }
std::string GUILokalizaceManager::LokalizaceLMLevelZamcen() const { return Zprava("LokalizaceLMLevelZamcen"); }
std::string GUILokalizaceManager::LokalizaceLMLevelZamcenVR() const { return Zprava("LokalizaceLMLevelZamcenVR"); }
std::string GUILokalizaceManager::LokalizaceProgressReset() const { return Zprava("LokalizaceProgressReset"); }
std::string GUILokalizaceManager::LokalizaceOdemceno() const { return Zprava("LokalizaceOdemceno"); }
std::string GUILokalizaceManager::LokalizaceEPAktivni() const { return Zprava("LokalizaceEPAktivni"); }
std::string GUILokalizaceManager::LokalizaceEPDeaktivni() const { return Zprava("LokalizaceEPDeaktivni"); }
std::string GUILokalizaceManager::LokalizaceEPMusisZapnout() const { return Zprava("LokalizaceEPMusisZapnout"); }
std::string GUILokalizaceManager::LokalizaceEPNeniKompatibilni() const {
  return Zprava("LokalizaceEPNeniKompatibilni");
}
std::string GUILokalizaceManager::LokalizaceExtreme() const { return Zprava("LokalizaceExtreme"); }
std::string GUILokalizaceManager::LokalizaceRewardNeniDustupny() const {
  return Zprava("LokalizaceRewardNeniDustupny");
}
std::string GUILokalizaceManager::LokalizaceRewardVRNemam() const { return Zprava("LokalizaceRewardVRNemam"); }
std::string GUILokalizaceManager::LokalizaceBezpecnaKvalitaSnizeno() const {
  // Like the other accessors without an argument, this suits only rows that hold no {0}, since no
  // value is passed for it.
  return Zprava("LokalizaceBezpecnaKvalitaSnizeno");
}

}  // namespace tabletop
