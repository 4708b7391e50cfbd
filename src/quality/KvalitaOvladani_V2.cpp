/*
 * Maps the widget's settings groups to the shared Prvky: a switched-off level control stays null
 * and so is ignored by the base actions, while the resolution and antialiasing entries are always
 * passed on.
 */
#include "quality/KvalitaOvladani_V2.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tabletop {

KvalitaOvladaniZaklad::Prvky KvalitaOvladani_V2::Ovladaci() const {
  Prvky p;
  if (tlacitkove.aktivni) p.cislo = tlacitkove.text.Get();
  if (toggle.aktivni) p.toggle = toggle.toggle.Get();
  if (slider.aktivni) p.slider = slider.slider.Get();
  p.rozliseni = nasobicRozliseni.slider.Get();
  p.rozliseniText = nasobicRozliseni.text.Get();
  p.aa = &manualniAntialiasing;
  p.schovej = &schovej;
  p.objektyV2 = true;
  return p;
}

}  // namespace tabletop
