#pragma once
// HudbaOvladani: the music volume setting, as a slider (0..1), a pair of up / down buttons
// (steps of tlacitkoveNastaveniZmena, clamped to 0..1) or an on / off toggle (on at a stored
// volume of 0.99 or more; toggleInvertne flips it). Every change is stored under
// "hudbaHlasitost" and reaches the music at once: a volume above 0 starts the trigger's
// collection (or a random one) when nothing plays, 0 stops the music. The optional text shows
// the volume like "70%".
//
// Bind the controls' change / click to ProvedSlider, ProvedTlacitkoNahoru, ProvedTlacitkoDolu
// and ProvedToggle.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Slider;
class Text;
class Toggle;
}  // namespace eng

namespace tabletop {

class HudbaSpoustec;

class HudbaOvladani : public eng::Component {
 public:
  eng::Ref<HudbaSpoustec> hudbaSpoustec;
  int textHlasitostNasobic = 100;
  std::string textHlasitostPostfix = "%";
  eng::Ref<eng::Text> textHlasitost;
  bool sliderNastaveni = false;
  eng::Ref<eng::Slider> hudbaSlider;
  bool toggleNastaveni = false;
  bool toggleInvertne = false;
  eng::Ref<eng::Toggle> hudbaToggle;
  bool tlacitkoveNastaveni = false;
  float tlacitkoveNastaveniZmena = 0.1f;

  void ProvedSlider();
  void ProvedTlacitkoNahoru();
  void ProvedTlacitkoDolu();
  void ProvedToggle();

  void OnEnable() override;

 private:
  void ZmenTlacitkem(float zmena);
  // Starts (or re-levels) the music when volume is above 0, else stops it.
  void Pouzij(float hlasitost);
  void SpustHudbu();
  void NastavHlasitostText();

  bool toggleMuzuNastavit_ = true;
};

}  // namespace tabletop
