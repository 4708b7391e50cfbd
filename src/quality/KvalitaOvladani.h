#pragma once
// KvalitaOvladani: the first generation of the graphics settings widget, with flat settings. It
// behaves as KvalitaOvladani_V2 (KvalitaOvladaniZaklad.h) except that it runs only KvalitaObjekt
// and KvalitaMaterial again after a change (not KvalitaObjekt_V2), and it has an "extreme"
// toggle: shown on exactly when stored "grafikaExtreme" is 1, interactive only while the current
// level has a Desktop effect set (otherwise switched off and not interactive); its action
// ProvedExtreme() does nothing.
//
// Stored preferences used: "grafika", "grafikaRozliseni", "grafika_manualniAA", "grafikaExtreme".
#include "platform/core/Ref.h"
#include "quality/KvalitaOvladaniZaklad.h"

namespace tabletop {

class KvalitaOvladani : public KvalitaOvladaniZaklad {
 public:
  static constexpr const char* kKlicExtreme = "grafikaExtreme";

  ManualniAntialiasingNastaveni manualniAntialiasing;
  Schovej schovej;
  bool tlacitkoveNastaveni = false;
  eng::Ref<eng::Text> textHodnoty;
  bool toggleNastaveni = false;
  eng::Ref<eng::Toggle> kvalitaToggle;
  bool sliderNastaveni = false;
  eng::Ref<eng::Slider> kvalitaSlider;
  eng::Ref<eng::Toggle> extreme;
  eng::Ref<eng::Slider> nasobicRozliseni;
  eng::Ref<eng::Text> textRozliseni;

  void OnEnable() override;
  void Start() override;
  void ProvedExtreme() {}

 protected:
  Prvky Ovladaci() const override;
  void PoZmeneStupne() override { NastavExtreme(); }

 private:
  void NastavExtreme();
};

}  // namespace tabletop
