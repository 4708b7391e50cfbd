/*
 * Supplies the base widget with the controls in use and manages an extra toggle that is available
 * only where the current level has desktop effects.
 */
#include "quality/KvalitaOvladani.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Toggle.h"
#include "quality/KvalitaManager.h"

namespace tabletop {

// Controls whose mode is off stay unset in the result. The aa and schovej pointers refer to
// members of this component, so the result must not outlive it.
KvalitaOvladaniZaklad::Prvky KvalitaOvladani::Ovladaci() const {
  Prvky p;
  if (tlacitkoveNastaveni) p.cislo = textHodnoty.Get();
  if (toggleNastaveni) p.toggle = kvalitaToggle.Get();
  if (sliderNastaveni) p.slider = kvalitaSlider.Get();
  p.rozliseni = nasobicRozliseni.Get();
  p.rozliseniText = textRozliseni.Get();
  p.aa = &manualniAntialiasing;
  p.schovej = &schovej;
  p.objektyV2 = false;
  return p;
}

void KvalitaOvladani::OnEnable() {
  KvalitaOvladaniZaklad::OnEnable();
  // Set without notifying, so showing the stored choice does not act like a click by the player.
  if (eng::Toggle* t = extreme.Get()) t->SetIsOnWithoutNotify(eng::Prefs(GetWorld()).GetInt(kKlicExtreme) == 1);
}

void KvalitaOvladani::Start() { NastavExtreme(); }

void KvalitaOvladani::NastavExtreme() {
  eng::Toggle* t = extreme.Get();
  if (t == nullptr) return;
  bool desktop = false;
  if (const KvalitaManager* m = GetWorld().FindObjectOfType<KvalitaManager>(true)) {
    if (const KvalitaManager::Stupne* s = m->AktualniStupen())
      for (const auto& e : s->efekty)
        desktop = desktop || e.typGrafiky == KvalitaManager::Stupne::Efekty::TypGrafiky::Desktop;
  }
  t->SetInteractable(desktop);
  // Clears only the display; the stored preference is not written here.
  if (!desktop) t->SetIsOnWithoutNotify(false);
}

}  // namespace tabletop
