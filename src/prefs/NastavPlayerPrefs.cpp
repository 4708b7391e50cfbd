/*
 * Runs a list of store operations in order, choosing for each entry the plain or the protected
 * store and folding the outcomes into one result. Awake, Start or an outside caller can trigger
 * the same pass. No record of earlier passes is kept, so each one writes the listed values again
 * over whatever is stored.
 */
#include "prefs/NastavPlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "prefs/PlayerPrefsText.h"

namespace tabletop {

void NastavPlayerPrefs::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}

void NastavPlayerPrefs::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}

eng::PrefWriteStatus NastavPlayerPrefs::Proved() {
  eng::PrefStore& plain = eng::Prefs(GetWorld());
  eng::PrefStore& sealed = eng::ProtectedPrefs(GetWorld());
  using Typ = UkladaneHodnoty::Typ;
  eng::PrefWriteStatus nejhorsi = eng::PrefWriteStatus::Stored;
  auto zapis = [&nejhorsi](const std::string& klic, eng::PrefWriteStatus status) {
    if (status != eng::PrefWriteStatus::Stored)
      eng::Log::Warning("PlayerPrefs neulozeno: " + klic + " | " + PlayerPrefsText(status));
    // The result can only get worse: Stored, Dropped, MemoryOnly in turn ends as Dropped.
    nejhorsi = Horsi(nejhorsi, status);
  };
  for (const UkladaneHodnoty& h : ukladaneHodnoty) {
    // Depends on the numbering of Typ: Delete is 3 and stays plain, EncryptedString is 4 and
    // starts the protected range. A plain type added with a higher number would go to the
    // protected store.
    const bool encrypted = static_cast<int>(h.typ) >= static_cast<int>(Typ::EncryptedString);
    eng::PrefStore& store = encrypted ? sealed : plain;
    std::string hodnota;
    switch (h.typ) {
      case Typ::String:
      case Typ::EncryptedString:
        zapis(h.klic, store.SetString(h.klic, h.stringHodnota));
        hodnota = h.stringHodnota;
        break;
      case Typ::Float:
      case Typ::EncryptedFloat:
        zapis(h.klic, store.SetFloat(h.klic, h.floatHodnota));
        hodnota = PlayerPrefsText(h.floatHodnota);
        break;
      case Typ::Int:
      case Typ::EncryptedInt:
        zapis(h.klic, store.SetInt(h.klic, h.intHodnota));
        hodnota = std::to_string(h.intHodnota);
        break;
      case Typ::Delete:
      case Typ::EncryptedDelete:
        zapis(h.klic, store.DeleteKey(h.klic));
        eng::Log::Info("PlayerPrefs mazu: " + h.klic);
        // Continues the for loop, not the switch, so a deletion skips the log line for written
        // values.
        continue;
    }
    eng::Log::Info("PlayerPrefs ukladam: " + h.klic + " | " + hodnota);
  }
  return nejhorsi;
}

}  // namespace tabletop
