#pragma once
// GUILokalizaceText: localises one UI element from translations set in the scene.
//
// Proved() goes through lokalizace in order: an entry whose jazyk holds the current language
// is applied and ends the search; an entry that holds Unknown (the wildcard) is applied once
// per occurrence and the search goes on. So an exact entry wins over a wildcard before it, and
// a later wildcard overrides an earlier one. Applying an entry: font size, line spacing and
// font overrides on text (when text is set), schovej and puvodni deactivated, lokalizovany
// activated, audio played, lokalizovanyText written into text and textMesh (each when set).
// prelozeno is set at the end even when nothing matched (the element is then unchanged).
//
// The lookups VratLokalizaci / VratVelikost take the first entry that holds the current
// language or Unknown: unlike Proved, a wildcard before an exact entry wins there.
#include <memory>
#include <string>
#include <vector>

#include "localisation/GUILokalizaceManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioSource;
class Font;
class SceneObject;
class Text;
class TextMesh;
}  // namespace eng

namespace tabletop {

class GUILokalizaceText : public eng::Component {
 public:
  // Editor aids; not read at run time.
  struct DebugNastaveni {
    std::string zdrojPrekladu;
    float velikostNasobic = 1;
    bool automatickyPreklad = false;
  };

  // One translation.
  struct Lokalizace {
    std::string popis;
    std::string lokalizovanyText;
    bool automatickyPreklad = false;  // a machine translation; not read at run time
    // The languages this translation serves; Unknown = any language.
    std::vector<SystemLanguage> jazyk;
    int velikostOverride = 0;     // applied when > 0
    float lineSpaceOverride = 0;  // applied when > 0.01
    std::shared_ptr<eng::Font> fontOverride;
    eng::Ref<eng::SceneObject> lokalizovany;  // activated
    eng::Ref<eng::SceneObject> schovej;       // deactivated
    eng::Ref<eng::SceneObject> puvodni;       // the untranslated version, deactivated
    eng::Ref<eng::AudioSource> audio;         // played
    eng::Ref<eng::Text> text;                 // legacy; folded into the component's text
  };

  DebugNastaveni debug;
  bool autoProved = true;  // localise on creation
  std::vector<Lokalizace> lokalizace;
  eng::Ref<eng::Text> text;
  eng::Ref<eng::TextMesh> textMesh;
  std::string debugZdrojPrekladu;                     // legacy; folded into debug.zdrojPrekladu
  eng::Ref<eng::SceneObject> textEN, textCZ, textSK;  // legacy; only reported on validation
  std::string CZ, SK;                                 // legacy; not read

  GUILokalizaceText() = default;
  // Copies the settings; a pending delayed localisation stays with the original.
  GUILokalizaceText(const GUILokalizaceText& other);

  void Awake() override;
  void OnDisable() override;

  void Proved();
  // Localises after cekej real seconds; ignored while one is pending.
  void ProvedCekej(float cekej);
  bool CekaNaProvedeni() const { return !muzuProvest_; }
  // The translated text for the current language, or puvodni.
  std::string VratLokalizaci(const std::string& puvodni) const;
  // The font-size override of the matching entry, or 0.
  int VratVelikost() const;

  bool Prelozeno() const { return prelozeno_; }
  void SetPrelozeno(bool value) { prelozeno_ = value; }

  // The editor's settings check: folds the legacy fields into the current ones (with a log
  // line each) and reports legacy per-language objects.
  void OnValidate();

 private:
  void Aplikuj(const Lokalizace& entry);
  const Lokalizace* NajdiPrvni() const;
  eng::Routine ProvedCekejRoutine(float cekej);

  bool muzuProvest_ = true;
  bool prelozeno_ = false;
};

}  // namespace tabletop
