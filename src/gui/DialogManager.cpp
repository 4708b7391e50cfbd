/*
 * Builds pop-up windows from inactive templates and leaves them to run themselves. The short
 * request forms pass through the longest ZobrazDialog, which picks a template, copies it,
 * configures the copy's DialogOkno and only then calls its Zobraz. Created windows are kept as
 * references, so the calls that hide them all can reach those still alive.
 */
#include "gui/DialogManager.h"

#include "ar/UIProAR.h"
#include "input/UIProVstup.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tabletop {

eng::Instance<DialogManager> DialogManager::instance;

void DialogManager::Awake() {
  instance = this;
  GetWorld().Scenes().DontDestroyOnLoad(Owner());
  // The input and AR components (below this folder) show their messages through these hooks.
  const auto zobraz = [](const std::string& text, float sekundy) {
    // The manager is looked up at call time rather than captured, so the hook outlives this
    // object; with no manager the message is dropped.
    if (DialogManager* d = DialogManager::instance.Get()) d->ZobrazDialog(text, sekundy);
  };
  UIProVstup::zobrazHlasku = zobraz;
  UIProAR::zobrazZpravu = zobraz;
  UIProAR::vychoziDelka = [] {
    DialogManager* d = DialogManager::instance.Get();
    return d != nullptr ? d->delkaTrvaniZobrazeni : 2.0f;
  };
}

eng::Transform* DialogManager::ZobrazDialog(const std::string& text) {
  return ZobrazDialog(text, delkaTrvaniZobrazeni, 0, false, {}, true, nullptr, true);
}

eng::Transform* DialogManager::ZobrazDialog(const std::string& text, float delkaTrvaniZobrazeniOverride) {
  return ZobrazDialog(text, delkaTrvaniZobrazeniOverride, 0, false, {}, true, nullptr, true);
}

eng::Transform* DialogManager::ZobrazDialog(const std::string& text, float delkaTrvaniZobrazeniOverride,
                                            bool okamzite) {
  return ZobrazDialog(text, delkaTrvaniZobrazeniOverride, 0, false, {}, true, nullptr, okamzite);
}

eng::Transform* DialogManager::ZobrazOkDialog(const std::string& text) {
  return ZobrazDialog(text, 0, 0, true, {}, true, nullptr, true);
}

eng::Transform* DialogManager::ZobrazOkDialog(const std::string& text, MetodaOkDialog metoda) {
  // An empty callback is refused here; an OK window that runs nothing comes from the overload
  // without one.
  if (!metoda) {
    eng::Log::Error("DialogManager: ZobrazOkDialog bez metody | " + text);
    return nullptr;
  }
  return ZobrazDialog(text, 0, 0, true, std::move(metoda), true, nullptr, true);
}

eng::Transform* DialogManager::ZobrazDialog(const std::string& text, float delkaTrvaniZobrazeniOverride,
                                            float vyskaOverride, bool okDialog, MetodaOkDialog metoda,
                                            bool schovejInterakci, eng::Transform* vlastniDialogOkno, bool okamzite) {
  // An OK window always comes from the OK template; a custom template is for plain windows.
  eng::Transform* sablona = okDialog ? dialogOKOkno.Get() : (vlastniDialogOkno ? vlastniDialogOkno : dialogOkno.Get());
  if (sablona == nullptr) {
    eng::Log::Error(okDialog ? "<color=red>Dialog ok okno nebylo nastaveno!</color>"
                             : "<color=red>Dialog okno nebylo nastaveno!</color>");
    return nullptr;
  }

  // Templates are inactive scene objects; the copy keeps the template's local layout under
  // the manager and is switched on so that its routines can run.
  eng::SceneObject& kopie = GetWorld().Instantiate(sablona->Owner(), &Owner());
  kopie.SetActive(true);
  DialogOkno* okno = kopie.GetComponent<DialogOkno>();
  if (okno == nullptr) {
    eng::Log::Error("<color=red>DialogManager: sablona " + sablona->Owner().Name() + " nema DialogOkno!</color>");
    // The copy is already active in the scene, and without a DialogOkno nothing would ever close
    // it.
    GetWorld().Destroy(&kopie);
    return nullptr;
  }

  // An override of 100 gives 100; 0 falls back to dialogVyska.
  const float vyska = vyskaOverride > 0 ? vyskaOverride : static_cast<float>(dialogVyska);
  if (eng::RectTransform* rect = kopie.GetComponent<eng::RectTransform>())
    rect->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, vyska);

  dialogOknaSkripy.emplace_back(okno);

  okno->schovejInterakci = schovejInterakci;
  // The size is set even when no font is, and the text then keeps its template's font.
  auto styl = [this](eng::Text* t) {
    if (t == nullptr) return;
    if (font) t->font = font;
    t->fontSize = fontVelikost;
  };
  styl(okno->dialogText.Get());
  if (okDialog) {
    styl(okno->dialogOKText.Get());
    // Without a callback, the copy keeps the one it took from its template.
    if (metoda) okno->metodaOkDialog = std::move(metoda);
  }
  okno->delkaTrvaniZobrazeni = delkaTrvaniZobrazeniOverride;
  okno->autoSchovej = delkaTrvaniZobrazeniOverride > 0;

  // Comes after all the settings because it starts the window's routines, which read them. Without
  // `okamzite` the window waits at scale 0 for the queue slot.
  okno->Zobraz(text, okamzite);
  return &kopie.GetTransform();
}

void DialogManager::SchovejDialogy() {
  // The loop runs over a separate list, so changes to dialogOknaSkripy cannot disturb it. Windows
  // already closing ignore this call.
  for (DialogOkno* okno : ExistujiciOkna()) okno->SchovejOkno(false, false);
}

void DialogManager::SchovejDialogyOkamzite() {
  // Unlike the animated form, this also cuts short a window in the middle of its out-animation.
  for (DialogOkno* okno : ExistujiciOkna()) okno->SchovejOkno(true, false);
}

std::vector<DialogOkno*> DialogManager::ExistujiciOkna() const {
  std::vector<DialogOkno*> out;
  for (const auto& ref : dialogOknaSkripy)
    if (DialogOkno* okno = ref.Get()) out.push_back(okno);
  return out;
}

std::string DialogManager::ProstyText(std::string_view text) {
  static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  std::string out;
  out.reserve(text.size());
  // Copying byte by byte keeps UTF-8 intact, since '<' never occurs inside a multi-byte character.
  // "<b>" grows from 3 bytes to 6.
  for (char c : text) {
    out += c;
    if (c == '<') out += kZeroWidthSpace;
  }
  return out;
}

}  // namespace tabletop
