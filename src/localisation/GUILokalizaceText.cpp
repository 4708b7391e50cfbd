/*
 * Applies the translation for the current language to one UI element: on Awake when autoProved is
 * set, on a direct call of Proved, or after a delay. Proved picks the matching entries and hands
 * them to Aplikuj, which changes the scene. The lookups go through NajdiPrvni instead and change
 * nothing. For the delayed path muzuProvest_ is the gate: ProvedCekej closes it, and the end of
 * the routine or OnDisable opens it again.
 */
#include "localisation/GUILokalizaceText.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace tabletop {

namespace {

bool Obsahuje(const std::vector<SystemLanguage>& jazyky, SystemLanguage jazyk) {
  return std::find(jazyky.begin(), jazyky.end(), jazyk) != jazyky.end();
}

}  // namespace

// muzuProvest_ is not in the list and keeps its default true: the copy has no routine running, so
// a copied false would block its ProvedCekej. A new setting must be added here by hand.
GUILokalizaceText::GUILokalizaceText(const GUILokalizaceText& other)
    : eng::Component(other),
      debug(other.debug),
      autoProved(other.autoProved),
      lokalizace(other.lokalizace),
      text(other.text),
      textMesh(other.textMesh),
      debugZdrojPrekladu(other.debugZdrojPrekladu),
      textEN(other.textEN),
      textCZ(other.textCZ),
      textSK(other.textSK),
      CZ(other.CZ),
      SK(other.SK),
      prelozeno_(other.prelozeno_) {}

void GUILokalizaceText::Awake() {
  if (autoProved) Proved();
}

// Deactivation ends a pending delayed localisation; without this the element would ignore
// every later ProvedCekej.
void GUILokalizaceText::OnDisable() { muzuProvest_ = true; }

void GUILokalizaceText::Proved() {
  const SystemLanguage jazyk = GUILokalizaceManager::soucasnyJazyk;
  for (const Lokalizace& entry : lokalizace) {
    if (Obsahuje(entry.jazyk, jazyk)) {
      Aplikuj(entry);
      break;
    }
    // There is no break here, so the outer search goes on. With the entries [Unknown], [Czech] and
    // Czech current, both are applied and the second text stays; an object the first one activated
    // stays active unless the second deactivates it.
    for (SystemLanguage j : entry.jazyk)
      if (j == SystemLanguage::Unknown) Aplikuj(entry);
  }
  prelozeno_ = true;
}

void GUILokalizaceText::Aplikuj(const Lokalizace& entry) {
  if (eng::Text* t = text.Get()) {
    if (entry.velikostOverride > 0) t->fontSize = entry.velikostOverride;
    if (entry.lineSpaceOverride > 0.01f) t->lineSpacing = entry.lineSpaceOverride;
    if (entry.fontOverride) t->font = entry.fontOverride;
  }
  // Both deactivations come before the activation, so an object named as puvodni and as
  // lokalizovany ends up active.
  if (eng::SceneObject* o = entry.schovej.Get()) o->SetActive(false);
  if (eng::SceneObject* o = entry.puvodni.Get()) o->SetActive(false);
  if (eng::SceneObject* o = entry.lokalizovany.Get()) o->SetActive(true);
  if (eng::AudioSource* a = entry.audio.Get()) a->Play();
  if (eng::Text* t = text.Get()) t->text = entry.lokalizovanyText;
  if (eng::TextMesh* m = textMesh.Get()) m->text = entry.lokalizovanyText;
}

// The pointer leads into lokalizace and holds only until that vector changes; both callers copy
// what they need at once.
const GUILokalizaceText::Lokalizace* GUILokalizaceText::NajdiPrvni() const {
  const SystemLanguage jazyk = GUILokalizaceManager::soucasnyJazyk;
  for (const Lokalizace& entry : lokalizace)
    if (Obsahuje(entry.jazyk, jazyk) || Obsahuje(entry.jazyk, SystemLanguage::Unknown)) return &entry;
  return nullptr;
}

std::string GUILokalizaceText::VratLokalizaci(const std::string& puvodni) const {
  const Lokalizace* entry = NajdiPrvni();
  return entry ? entry->lokalizovanyText : puvodni;
}

int GUILokalizaceText::VratVelikost() const {
  const Lokalizace* entry = NajdiPrvni();
  return entry ? entry->velikostOverride : 0;
}

void GUILokalizaceText::ProvedCekej(float cekej) {
  if (!muzuProvest_) return;
  // A routine cannot start on an inactive object; then nothing is pending either.
  if (!Owner().ActiveInHierarchy()) {
    eng::Log::Warning("GUILokalizaceText: " + Name() + " | ProvedCekej na neaktivnim objektu");
    return;
  }
  // Closed before the start, so that the routine's own reset to true comes last however short the
  // delay is.
  muzuProvest_ = false;
  StartRoutine(ProvedCekejRoutine(cekej));
}

eng::Routine GUILokalizaceText::ProvedCekejRoutine(float cekej) {
  co_await eng::WaitRealtime{cekej};
  Proved();
  muzuProvest_ = true;
}

void GUILokalizaceText::OnValidate() {
  // The flag works like a button: it is cleared at once, otherwise each later validation would
  // mark every entry again.
  if (debug.automatickyPreklad) {
    debug.automatickyPreklad = false;
    for (Lokalizace& entry : lokalizace) entry.automatickyPreklad = true;
    eng::Log::Info("CONVERT AUTO PREKLADU");
  }
  for (Lokalizace& entry : lokalizace) {
    // When several entries carry a legacy text, the last one wins. The reset makes a second
    // validation leave text alone.
    if (entry.text) {
      text = entry.text;
      entry.text.Reset();
      eng::Log::Info("CONVERT " + Name());
    }
  }
  if (!debugZdrojPrekladu.empty()) {
    debug.zdrojPrekladu = debugZdrojPrekladu;
    debugZdrojPrekladu.clear();
    eng::Log::Info("CONVERT: GUI lokalizace text: " + Name());
  }
  if (textEN || textCZ || textSK) eng::Log::Info("<color=red>Mam tam GO objekty! </color>" + Name());
}

}  // namespace tabletop
