/*
 * Strips the highlight and selection looks from the scene's controls, or gives them back, and then
 * fires the event lists. Awake fills `ulozenyHighlight_`, and NastavHighlight works from those
 * saved looks in both directions, with `highlightZrusen_` remembering whether they are currently
 * stripped.
 */
#include "input/KonfigurujJoysticky.h"

#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/PlatformyManager.h"
#include "input/UIProVstup.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace tabletop {

eng::WorldValue<std::function<void()>> UIProVstup::obnovHighlightPanelu;
eng::WorldValue<std::function<void(const std::string&, float)>> UIProVstup::zobrazHlasku;

eng::Instance<KonfigurujJoysticky> KonfigurujJoysticky::instance;

void KonfigurujJoysticky::Awake() {
  instance = this;
  eng::Scene* scena = Owner().GetScene();
  for (eng::Canvas* canvas : GetWorld().FindObjectsOfType<eng::Canvas>(true)) {
    // Only this scene's canvases: a surviving canvas may already wear the removed look.
    if (scena != nullptr && canvas->Owner().GetScene() != scena) continue;
    for (eng::Selectable* s : canvas->Owner().GetComponentsInChildren<eng::Selectable>(true))
      ulozenyHighlight_.push_back(
          {eng::Ref<eng::Selectable>(s), s->GetSpriteState(), s->Colors(), s->GetAnimationTriggers()});
  }
}

// With no configuration, or a type not yet determined, the highlight is removed as under touch; VR
// keeps it whatever the type.
bool KonfigurujJoysticky::MamZrusitHighlight() {
  KonfigurujJoystickyNastaveni* k = KonfigurujJoystickyNastaveni::instance.Get();
  const bool tlacitkove = k != nullptr && k->Ovladani() == KonfigurujJoystickyNastaveni::TypOvladani::Tlacitkove;
  return !tlacitkove && !PlatformyManager::MamVR();
}

void KonfigurujJoysticky::NastavHighlight() {
  if (MamZrusitHighlight()) {
    for (const UlozenyHighlightNastaveni& u : ulozenyHighlight_) {
      eng::Selectable* s = u.selectable.Get();
      if (s == nullptr) continue;
      // Starts from the saved copy and not from the control's present look, so repeated calls give
      // the same result and the fields not overwritten here stay as saved.
      eng::SpriteState sprity = u.spriteState;
      sprity.highlightedSprite = nullptr;
      sprity.selectedSprite = nullptr;
      s->SetSpriteState(sprity);
      eng::ColorBlock barvy = u.colorBlock;
      barvy.highlightedColor = barvy.normalColor;
      barvy.selectedColor = barvy.normalColor;
      s->SetColors(barvy);
      eng::AnimationTriggers triggery = u.animationTrigger;
      triggery.highlightedTrigger = triggery.normalTrigger;
      triggery.selectedTrigger = triggery.normalTrigger;
      s->SetAnimationTriggers(triggery);
    }
    highlightZrusen_ = true;
    eng::Log::Info("KJoy: Vypinam highlight");
  } else if (highlightZrusen_) {
    // Reached only after an earlier removal, so a scene that starts under key control keeps its
    // look untouched and the panel hook is not called.
    for (const UlozenyHighlightNastaveni& u : ulozenyHighlight_) {
      eng::Selectable* s = u.selectable.Get();
      if (s == nullptr) continue;
      s->SetSpriteState(u.spriteState);
      s->SetColors(u.colorBlock);
      s->SetAnimationTriggers(u.animationTrigger);
    }
    // Called after the loop, when the controls have their highlight look back; an unset hook is
    // skipped.
    if (const auto& obnov = UIProVstup::obnovHighlightPanelu.Get()) obnov();
    highlightZrusen_ = false;
    eng::Log::Info("KJoy: Zapinam highlight");
  }
  Metody();
}

// An undetermined type outside VR runs only `zmena`; in VR the gamepad flag picks the list and the
// type is not read.
void KonfigurujJoysticky::Metody() {
  using Typ = KonfigurujJoystickyNastaveni::TypOvladani;
  if (PlatformyManager::MamVR()) {
    if (KonfigurujJoystickyNastaveni::PouzivamGamepad()) metody.VRGamepad.Invoke();
    else metody.VRKontroler.Invoke();
  } else {
    KonfigurujJoystickyNastaveni* k = KonfigurujJoystickyNastaveni::instance.Get();
    const Typ typ = k != nullptr ? k->Ovladani() : Typ::Nezjisteno;
    if (typ == Typ::Tlacitkove) metody.tlacitka.Invoke();
    else if (typ == Typ::Dotykove) metody.dotyk.Invoke();
  }
  metody.zmena.Invoke();
}

}  // namespace tabletop
