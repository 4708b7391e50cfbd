/*
 * Applies one configured placement to a UI element when its conditions hold. Start and OnEnable
 * are the automatic entries, and autoProvadeni lets at most one of them act. Both go through
 * Proved(true), which asks Plati first and then sets position and rotation independently.
 */
#include "gui/GUITransform.h"

#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/PlatformyManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/ui/RectTransform.h"

namespace tabletop {

bool GUITransform::Plati() {
  if (!GetWorld().App().isEditor) debug.vynutAktivaci = false;
  if (debug.vynutAktivaci) return true;
  if (!TV && !ovladac && !desktop && !windowsStore && !shield) return true;
  // The selected conditions are alternatives: with TV and desktop both set, either one is enough.
  // With windowsStore alone set, the result is false.
  return (TV && PlatformyManager::MamTV()) || (ovladac && KonfigurujJoystickyNastaveni::MamTlacitkoveOvladani()) ||
         (desktop && PlatformyManager::MamDesktop()) || (shield && PlatformyManager::MamShield());
}

bool GUITransform::Proved(bool testuj) {
  if (testuj && !Plati()) return false;
  if (!rectTransform)
    if (eng::RectTransform* own = GetComponent<eng::RectTransform>())
      rectTransform = eng::Ref<eng::RectTransform>(*own);
  eng::RectTransform* rt = rectTransform.Get();
  if (rt == nullptr) return false;
  if (nastavPozici) {
    switch (typAnchoru) {
      case TypAnchoru::Absolute:
        // Zero works as "not set": with poziceZ 0 only x and y are passed on. The width and height
        // below follow the same rule.
        if (poziceZ != 0) rt->SetAnchoredPosition3D({pozice.x, pozice.y, poziceZ});
        else rt->SetAnchoredPosition(pozice);
        if (sirka != 0) rt->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, sirka);
        if (vyska != 0) rt->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, vyska);
        break;
      case TypAnchoru::AbsoluteWithOffset:
        // Taken once and then kept: from (10, 0) with pozice (5, 0), the first and the second
        // application both give (15, 0).
        if (!puvodniZapamatovana_) {
          puvodniPozice_ = rt->AnchoredPosition();
          puvodniZapamatovana_ = true;
        }
        rt->SetAnchoredPosition(puvodniPozice_ + pozice);
        break;
      case TypAnchoru::Stretched: rt->SetSizeDelta({-2 * pozice.x, -2 * pozice.y}); break;
      case TypAnchoru::Relative: rt->GetTransform().SetLocalPosition({pozice.x, pozice.y, poziceZ}); break;
    }
  }
  if (nastavRotaci) {
    const eng::Quat q = eng::Quat::Euler(rotace);
    if (typRotace == TypRotace::Globalni) rt->GetTransform().SetRotation(q);
    else rt->GetTransform().SetLocalRotation(q);
  }
  // True means the conditions held and a rectangle was found, even with both nastavPozici and
  // nastavRotaci off.
  return true;
}

void GUITransform::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved(true);
}

void GUITransform::OnEnable() {
  if (autoProvadeni == AutoProvadeni::PriZapnuti) Proved(true);
}

}  // namespace tabletop
