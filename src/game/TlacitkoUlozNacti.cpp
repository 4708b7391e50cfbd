/*
 * Connects one slot's button and label to the save engine, which is looked up afresh at each use.
 * A routine fills the label, while saving and loading call the engine directly.
 */
#include "game/TlacitkoUlozNacti.h"

#include "game/EngineUlozNacti.h"
#include "gui/DialogManager.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace tabletop {

void TlacitkoUlozNacti::OnEnable() { StartRoutine(ObnovPopisek()); }

eng::Routine TlacitkoUlozNacti::ObnovPopisek() {
  // The engine may appear later than this button; waiting makes the dereference below valid.
  co_await eng::WaitUntil{[] { return static_cast<bool>(EngineUlozNacti::instance); }};
  if (!text) co_return;
  std::string nazev = EngineUlozNacti::instance->VratMetadata(nazevSavu, EngineUlozNacti::metaNazevSavu);
  // The stored name is what a player typed: shown as written, never as markup.
  text->text = nazev.empty() ? std::string(kPrazdny) : DialogManager::ProstyText(nazev);
}

void TlacitkoUlozNacti::Uloz() {
  EngineUlozNacti* e = EngineUlozNacti::instance.Get();
  if (e == nullptr) {
    eng::Log::Warning("TlacitkoUlozNacti: " + Name() + " | no EngineUlozNacti");
    return;
  }
  std::string jmeno = e->saveJmeno ? e->saveJmeno->GetText() : std::string();
  // Stripping comes before the empty check, so "##" counts as no name, while "A#1" is saved as
  // "A1".
  std::erase(jmeno, '#');
  if (jmeno.empty()) {
    if (DialogManager* d = DialogManager::instance.Get())
      d->ZobrazDialog("Paste name of the save", 4.0f, 100.0f, false, nullptr, true, nullptr, true);
    return;
  }
  e->Uloz(nazevSavu, jmeno);
}

void TlacitkoUlozNacti::Nacti() {
  if (EngineUlozNacti* e = EngineUlozNacti::instance.Get()) e->Nacti(nazevSavu);
}

}  // namespace tabletop
