#pragma once
// GUILokalizaceManager: decides once per scene, on creation, which language is current, and
// offers the table of system messages, one accessor per message, each returning its text in
// the current language.
//
// Choosing the language (Awake):
//   1. a stored choice "JazykNastaven" (the picker's list position) selects systemovyJazyk[i];
//      a position outside the list, negative included, selects the first language;
//   2. otherwise the device's system language (App().systemLanguage, a language name; inside
//      the editor debug.typ decides) when the list holds it, else the first language, with a
//      log line either way;
//   an empty list gives English; on both paths ChineseSimplified and ChineseTraditional
//   become Chinese. Then every element of autoProvedInit is localised, in order.
//
// The message texts keep their rich-text colour tags: they are the system's own markup.
// diakritikaFont selects accented spellings where a message has both; levelJmeno selects the
// "level" or "mission" wording of the four LM messages.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace tabletop {

class GUILokalizaceText;

// The platform's system-language enumeration, stored as int. The names are also the labels
// the language picker shows. Unknown serves as the wildcard of per-element translations.
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Hindi = 42,
  Unknown = 43,
};
inline constexpr int kSystemLanguageCount = 44;

// "English", "ChineseSimplified", ...; "Unknown" for values outside the enumeration.
const char* SystemLanguageName(SystemLanguage language);
// Exact name match; nothing for an unknown name.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
// Chinese, ChineseSimplified or ChineseTraditional.
bool JeCinskyJazyk(SystemLanguage language);
// The Chinese variants become Chinese; every other language is returned as it is.
SystemLanguage NormalizujJazyk(SystemLanguage language);

// One row of the message table (GUILokalizaceTabulka.cpp): a message in one of the eight
// languages. The plain spelling (for a font without accented glyphs) and the "mission"
// wording are given where they differ from the main text; "" means the same. "{0}" stands for
// the accessor's argument.
struct ZpravaPreklad {
  const char* zprava;    // the accessor's name ("LokalizaceRestart")
  SystemLanguage jazyk;  // English, Slovak, Czech, Chinese, Spanish, Portuguese, Japanese, Russian
  const char* level;
  const char* levelBezDiakritiky = "";
  const char* mise = "";
  const char* miseBezDiakritiky = "";
};
std::span<const ZpravaPreklad> TabulkaZprav();

class GUILokalizaceManager : public eng::Component {
 public:
  enum class LevelJmeno { Level = 0, Mission = 1 };
  enum class TypJazyk { Systemovy = 0, Nastaveny = 1, Nahodny = 2 };

  // Language choice while running inside the editor.
  struct DebugNastaveni {
    TypJazyk typ = TypJazyk::Systemovy;
    SystemLanguage jazyk = SystemLanguage::English;
  };

  // One message in all languages.
  struct Preklady {
    std::string EN, SK, CZ, CN, SP, PT, JP, RU;
  };

  static constexpr const char* kKlicJazyk = "JazykNastaven";

  std::string poznamky;
  DebugNastaveni debug;
  // The supported languages; order = picker order; the first is the fallback.
  std::vector<SystemLanguage> systemovyJazyk;
  // Elements localised right after the language is chosen.
  std::vector<eng::Ref<GUILokalizaceText>> autoProvedInit;
  LevelJmeno levelJmeno = LevelJmeno::Level;
  // The UI font has accented glyphs.
  bool diakritikaFont = false;

  // The current language, read by every other part of the game. Keeps its value across scene
  // loads; each scene's manager recomputes it on creation.
  static eng::WorldValue<SystemLanguage> soucasnyJazyk;
  static eng::Instance<GUILokalizaceManager> instance;

  // The current language is one of the Chinese variants.
  static bool CinskyJazyk() { return JeCinskyJazyk(soucasnyJazyk); }

  void Awake() override;

  // The text of p for the current language: EN when the list is empty or does not hold the
  // current language; the Chinese variants read CN.
  std::string VratPreklad(const Preklady& p) const;

  // ---- the message table
  std::string LokalizaceRestart() const;
  std::string LokalizaceSelfpromoLoading() const;
  std::string LokalizaceSelfpromoNoInternet() const;
  std::string LokalizaceSelfpromoServerUnavailable() const;
  std::string LokalizaceZarizeniNeniPodporovano() const;
  std::string LokalizaceNeniPodporovanVRMode(const std::string& vrJmeno) const;
  std::string LokalizaceTroubleVR() const;
  std::string LokalizacePotrebujesGamepad() const;
  std::string LokalizacePotrebujesGyroscope() const;
  std::string LokalizaceLandscapeLeft(const std::string& uhel) const;
  std::string LokalizaceLandscapeRight(const std::string& uhel) const;
  std::string LokalizaceVarovaniBezGyra() const;
  std::string LokalizaceHrac() const;
  std::string LokalizaceLMVseMusiBytDohrano() const;
  std::string LokalizaceLMRewardOdemknuti() const;
  std::string LokalizaceLMLevelZamcen() const;
  std::string LokalizaceLMLevelZamcenVR() const;
  std::string LokalizaceProgressReset() const;
  std::string LokalizaceOdemceno() const;
  std::string LokalizaceEPAktivni() const;
  std::string LokalizaceEPDeaktivni() const;
  std::string LokalizaceEPMusisZapnout() const;
  std::string LokalizaceEPNeniKompatibilni() const;
  std::string LokalizaceExtreme() const;
  std::string LokalizaceRewardNeniDustupny() const;
  std::string LokalizaceRewardVRNemam() const;
  std::string LokalizaceBezpecnaKvalitaSnizeno() const;

 private:
  // The named message (an accessor's name) for the current language, font and wording.
  std::string Zprava(std::string_view nazev, std::string_view argument = {}) const;
  SystemLanguage VyberJazyk() const;
  SystemLanguage PrvniJazyk() const;
};

}  // namespace tabletop
