#pragma once
// KvalitaOvladani_V2: the graphics settings widget. Any combination of a level number with up and
// down buttons, an on/off quality toggle, a level slider, a resolution slider (steps -4 .. 0,
// with the size the scene is drawn at as "W x H") and a manual antialiasing slider ("", "2x",
// "4x", "8x"). Behaviour in KvalitaOvladaniZaklad.h. Bind the controls to the public Proved*
// actions.
//
// Stored preferences used: "grafika", "grafikaRozliseni", "grafika_manualniAA".
#include "platform/core/Ref.h"
#include "quality/KvalitaOvladaniZaklad.h"

namespace tabletop {

class KvalitaOvladani_V2 : public KvalitaOvladaniZaklad {
 public:
  struct NasobicRozliseniNastaveni {
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> text;
  };
  struct TlacitkoveNastaveni {
    bool aktivni = false;
    eng::Ref<eng::Text> text;
  };
  struct ToggleNastaveni {
    bool aktivni = false;
    eng::Ref<eng::Toggle> toggle;
  };
  struct SliderNastaveni {
    bool aktivni = false;
    eng::Ref<eng::Slider> slider;
  };

  Schovej schovej;
  ManualniAntialiasingNastaveni manualniAntialiasing;
  NasobicRozliseniNastaveni nasobicRozliseni;
  TlacitkoveNastaveni tlacitkove;
  ToggleNastaveni toggle;
  SliderNastaveni slider;

 protected:
  Prvky Ovladaci() const override;
};

}  // namespace tabletop
