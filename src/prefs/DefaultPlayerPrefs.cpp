/*
 * Walks a list of default entries and records each one's version under a companion key before
 * touching the value itself, so an entry already applied is passed over on later runs. The pass
 * starts at creation or when Proved is called directly. A write that fails is only logged, and the
 * loop goes on with the next entry.
 */
#include "prefs/DefaultPlayerPrefs.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "prefs/PlayerPrefsText.h"

namespace tabletop {

void DefaultPlayerPrefs::Awake() {
  if (autoProved) Proved();
}

void DefaultPlayerPrefs::Proved() {
  eng::PrefStore& store = eng::Prefs(GetWorld());
  for (const PPNastaveni& pp : playerPrefs) {
    const std::string klicVerze = pp.klic + kVerzePripona;
    // HasKey is tested first because a missing int reads as 0, so an entry left at the initial
    // verze 0 would otherwise count as already applied on a fresh store.
    if (store.HasKey(klicVerze) && store.GetInt(klicVerze) == pp.verze) continue;
    // A write that does not land is logged; the next run then applies this default again.
    auto zapis = [&pp](eng::PrefWriteStatus status) {
      if (status != eng::PrefWriteStatus::Stored)
        eng::Log::Warning("PP neulozeno: " + pp.klic + " | " + PlayerPrefsText(status));
    };
    zapis(store.SetInt(klicVerze, pp.verze));
    if (pp.smazPP) {
      zapis(store.DeleteKey(pp.klic));
      eng::Log::Info("PP Mazu: " + pp.klic);
      continue;
    }
    using Typ = PPNastaveni::Typ;
    Typ typ = pp.typ;
    if (typ == Typ::Automaticky) {
      // A string "a" with int 5 writes "a" and ignores the 5. A float of 0.005 counts as not
      // filled, so writing 0, an empty string or a tiny float needs an explicit typ.
      if (!pp.stringHodnota.empty()) typ = Typ::String;
      else if (pp.intHodnota != 0) typ = Typ::Int;
      else if (std::fabs(pp.floatHodnota) > 0.01f) typ = Typ::Float;
      else continue;  // nothing filled: only the version is recorded
    }
    std::string hodnota;
    switch (typ) {
      case Typ::String:
        zapis(store.SetString(pp.klic, pp.stringHodnota));
        hodnota = pp.stringHodnota;
        break;
      case Typ::Int:
        zapis(store.SetInt(pp.klic, pp.intHodnota));
        hodnota = std::to_string(pp.intHodnota);
        break;
      case Typ::Float:
        zapis(store.SetFloat(pp.klic, pp.floatHodnota));
        hodnota = PlayerPrefsText(pp.floatHodnota);
        break;
      case Typ::Automaticky: break;
    }
    eng::Log::Info("PP Default: " + pp.klic + " | " + hodnota);
  }
}

}  // namespace tabletop
