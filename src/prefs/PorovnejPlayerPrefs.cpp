/*
 * Reads one stored value, compares it with a constant of the same type and switches scene objects
 * and controls by the outcome. The four life-cycle methods each check whether they are the chosen
 * moment and then share one path: Porovnej decides, and ProvedSVysledkem picks the matching four
 * lists and applies them. Other comparers are run only through ProvedOstatni, which this path does
 * not call.
 */
#include "prefs/PorovnejPlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Selectable.h"

namespace tabletop {

namespace {

// The stored value is the left operand, so Vetsi means stored > constant: stored 5 against 3
// holds. Floats are compared exactly, without a tolerance.
template <class T>
bool Splneno(PorovnejPlayerPrefs::Porovnani porovnani, const T& ulozena, const T& konstanta) {
  using P = PorovnejPlayerPrefs::Porovnani;
  switch (porovnani) {
    case P::Rovno: return ulozena == konstanta;
    case P::NeniRovno: return ulozena != konstanta;
    case P::Vetsi: return ulozena > konstanta;
    case P::Mensi: return ulozena < konstanta;
  }
  return false;
}

// References that resolve to nothing are skipped silently, so a list may keep empty slots.
void Aktivuj(const std::vector<eng::Ref<eng::SceneObject>>& objekty, bool aktivni) {
  for (const auto& r : objekty)
    if (eng::SceneObject* o = r.Get()) o->SetActive(aktivni);
}

void Interaktivni(const std::vector<eng::Ref<eng::Selectable>>& prvky, bool interaktivni) {
  for (const auto& r : prvky)
    if (eng::Selectable* s = r.Get()) s->SetInteractable(interaktivni);
}

}  // namespace

void PorovnejPlayerPrefs::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}
void PorovnejPlayerPrefs::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}
void PorovnejPlayerPrefs::OnEnable() {
  if (autoProvadeni == AutoProvadeni::PriZapnuti) Proved();
}
void PorovnejPlayerPrefs::OnDisable() {
  if (autoProvadeni == AutoProvadeni::PriVypnuti) Proved();
}

bool PorovnejPlayerPrefs::Porovnej() const {
  eng::World& world = GetWorld();
  const eng::PrefStore& store = encrypted ? eng::ProtectedPrefs(world) : eng::Prefs(world);
  switch (typ) {
    case Typ::Int: return Splneno(porovnani, store.GetInt(klic), intHodnota);
    case Typ::Float: return Splneno(porovnani, store.GetFloat(klic), floatHodnota);
    case Typ::String:
      // Ordering is refused before Splneno because std::string would accept > and compare
      // character by character, which puts "10" before "9".
      if (porovnani == Porovnani::Vetsi) {
        eng::Log::Error("<color=red>PorovnejPlayerPrefs: String vetsi nadava smysl!</color>");
        return false;
      }
      if (porovnani == Porovnani::Mensi) {
        eng::Log::Error("<color=red>PorovnejPlayerPrefs: String mensi nadava smysl!</color>");
        return false;
      }
      return Splneno(porovnani, store.GetString(klic), stringHodnota);
  }
  return false;
}

bool PorovnejPlayerPrefs::ProvedSVysledkem() {
  const bool splneno = Porovnej();
  // Hiding follows showing, so an object listed in both ends up hidden; in the same way a control
  // in both interactivity lists ends up disabled.
  Aktivuj(splneno ? zobraz : zobrazNesplneno, true);
  Aktivuj(splneno ? schovej : schovejNesplneno, false);
  Interaktivni(splneno ? interaktivuj : interaktivujNesplneno, true);
  Interaktivni(splneno ? deinteraktivuj : deinteraktivujNesplneno, false);
  return splneno;
}

// Runs Proved on the listed comparers, not their ProvedOstatni, so the call does not spread down a
// chain and lists that refer to each other do not loop through it.
void PorovnejPlayerPrefs::ProvedOstatni() {
  for (const auto& r : ostatni)
    if (PorovnejPlayerPrefs* p = r.Get()) p->Proved();
}

}  // namespace tabletop
