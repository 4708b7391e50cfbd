/*
 * Turns Back presses and button clicks into a quit request, optionally confirmed in a dialog. Both
 * public entry points meet in PozadavekVypnuti(), which prepares the exit advert and then either
 * quits through Vypnuti() or toggles the dialog. The flag held by the advert manager links the
 * steps: a request sets it, ZrusVypnuti() clears it, and Start() reads it after a scene load to
 * finish a pending quit.
 */
#include "flow/VypnutiManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include "gui/PanelManager.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "outreach/ReklamaManager.h"
#include "platform/render/Camera.h"

namespace tabletop {

eng::Instance<VypnutiManager> VypnutiManager::instance;

void VypnutiManager::Awake() {
  instance = eng::Ref<VypnutiManager>(this);
  for (auto& b : vypnutiOkamzite) {
    eng::Button* button = b.Get();
    // A button with an action wired in the scene keeps just that action; adding the quit here
    // would run both on one click.
    if (button && button->onClick.SceneListenerCount() == 0) {
      button->onClick.AddListener([this] { ProvedVypnuti(); });
    }
  }
}

void VypnutiManager::Start() {
  // An exit advert that loaded a scene: the quit it was for goes ahead.
  if (ReklamaManager* reklama = ReklamaManager::instance.Get(); reklama != nullptr && reklama->MamVypinaciReklamu()) {
    eng::Log::Info("Vypinam hru po reklame (loaded)");
    GetWorld().App().Quit();
  }
  if (eng::SceneObject* d = dialog.Get()) d->SetActive(false);
  // With the default sizes the question gets 50 and the two captions 40; entries after the third
  // keep their own look.
  for (size_t i = 0; i < texty.size() && i < 3; ++i) {
    eng::Text* t = texty[i].Get();
    if (!t) continue;
    if (font) t->font = font;
    t->color = fontBarva;
    t->fontSize = i == 0 ? velikostFontConfirm : velikostFontTlacitka;
  }
  bool tlacitkoveOvladani = false;
  tlacitkoveOvladani = KonfigurujJoystickyNastaveni::MamTlacitkoveOvladani();
  if (!tlacitkoveOvladani) {
    // Touch control: no highlight look on the dialog's buttons (VR mode is never on here).
    for (auto& s : buttonky) {
      eng::Selectable* sel = s.Get();
      if (!sel) continue;
      // The sprite state and the colours are edited as local copies, so each must be set back on
      // the control to take effect.
      eng::SpriteState sprites = sel->GetSpriteState();
      sprites.highlightedSprite.reset();
      sel->SetSpriteState(sprites);
      eng::ColorBlock colors = sel->Colors();
      colors.highlightedColor = colors.normalColor;
      sel->SetColors(colors);
    }
  }
}

void VypnutiManager::OnEnable() { hlidani_ = StartRoutine(HlidejZpet()); }

// Two watchers alive at once would each answer the same press, and the dialog would open and close
// again.
void VypnutiManager::OnDisable() { hlidani_.Stop(); }

eng::Routine VypnutiManager::HlidejZpet() {
  // Back is not polled until four frame ends have passed since the component was enabled.
  for (int i = 0; i < 4; ++i) co_await eng::EndOfFrame{};
  for (;;) {
    co_await eng::NextFrame{};
    eng::Input& input = GetWorld().Service<eng::Input>();
    bool back = input.HasKeyboard() && input.KeyPressed(eng::Key::Escape);
    if (const eng::Gamepad* pad = input.CurrentGamepad()) back = back || pad->ButtonPressed(eng::GamepadButton::B);
    if (back) ProvedVypnutiDialog();
  }
}

bool VypnutiManager::DialogOtevreny() const {
  const eng::SceneObject* d = dialog.Get();
  return d && d->ActiveSelf();
}

void VypnutiManager::ProvedVypnuti() { PozadavekVypnuti(false); }

void VypnutiManager::ProvedVypnutiDialog() { PozadavekVypnuti(true); }

void VypnutiManager::PozadavekVypnuti(bool sDialogem) {
  // This also runs when Back closes an open dialog; ZrusVypnuti() must come afterwards to clear
  // the flag just set.
  if (ReklamaManager* reklama = ReklamaManager::instance.Get(); reklama != nullptr && reklama->reklamaPriVypnuti) {
    reklama->SetMamVypinaciReklamu(true);
    reklama->CachujReklamu();
  }
  if (!sDialogem) {
    Vypnuti();
    return;
  }
  if (DialogOtevreny()) {
    ZrusVypnuti();
    return;
  }
  if (eng::SceneObject* d = dialog.Get()) d->SetActive(true);
  if (eng::SceneObject* cancel = buttonZrusit.Get()) {
    if (eng::EventSystem* es = eng::EventSystem::Current(GetWorld())) es->SetSelectedGameObject(cancel);
  }
}

void VypnutiManager::ZrusVypnuti() {
  if (ReklamaManager* reklama = ReklamaManager::instance.Get(); reklama != nullptr && reklama->reklamaPriVypnuti)
    reklama->SetMamVypinaciReklamu(false);
  if (PanelManager* pm = GetWorld().FindObjectOfType<PanelManager>()) pm->ZobrazPanel(pm->prvniPanel.Get());
  if (eng::SceneObject* d = dialog.Get()) d->SetActive(false);
}

void VypnutiManager::Vypnuti() {
  // The exit advert is decided from the manager's working list, the one it shows from.
  ReklamaManager* reklama = ReklamaManager::instance.Get();
  // All three conditions are needed for the advert path. Otherwise the quit happens directly
  // below, and the cameras stay enabled.
  if (reklama != nullptr && reklama->MamNastavenouReklamu() && reklama->reklamaPriVypnuti) {
    for (eng::Camera* camera : GetWorld().FindObjectsOfType<eng::Camera>()) camera->SetEnabled(false);
    reklama->ZobrazVypinaciReklamu();  // ends in a quit, whatever the advert does
    return;
  }
  eng::Log::Info("Vypinam hru");
  GetWorld().App().Quit();
}

}  // namespace tabletop
