/*
 * Resolves the message when Proved is called, translated or raw, and hands it to the shared dialog
 * manager; without a manager it only logs a warning.
 */
#include "gui/DialogZprava.h"

#include "gui/DialogManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/core/Log.h"

namespace tabletop {

void DialogZprava::Proved() {
  // With lokalizace set, text serves as the lookup key.
  const std::string zprava = lokalizace ? lokalizace->VratLokalizaci(text) : text;
  DialogManager* manager = DialogManager::instance.Get();
  if (manager == nullptr) {
    eng::Log::Warning("DialogZprava: " + Name() + " | DialogManager neexistuje");
    return;
  }
  manager->ZobrazDialog(zprava, delkaTrvaniOverride);
}

void DialogZprava::OnValidate() {
  if (GUILokalizaceText* l = lokalizace.Get()) {
    l->autoProved = false;
    l->text = nullptr;
    l->textMesh = nullptr;
  }
}

}  // namespace tabletop
