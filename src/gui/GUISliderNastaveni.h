#pragma once
// GUISliderNastaveni: binds a UI slider to a stored float. On creation it writes the default
// once per installation (the TV override on a TV); when enabled it loads the slider from the
// store (without reacting to the change it causes) and writes the value label; Proved() stores
// the slider's value.
//
// Scene wiring: `slider` set, its onValueChanged bound to Proved(); `text` optional.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace tabletop {

class GUISliderNastaveni : public eng::Component {
 public:
  struct DebugNastaveni {
    bool potlacVarovani = false;  // not read
  };
  struct DefaultniHodnotaNastaveni {
    bool aktivni = false;
    float hodnota = 0;
  };
  struct DefaultniHodnotaOverride {
    DefaultniHodnotaNastaveni TV;
    DefaultniHodnotaNastaveni OculusRift;  // not read
    bool TVAktivni = false;                // legacy
    float TVHodnota = 1;                   // legacy
  };

  DebugNastaveni debug;
  bool nastavDefault = true;
  float defaultniHodnota = 1;
  DefaultniHodnotaOverride defaultniHodnotaOverride;
  std::string klic = "PlayerPrefs klic";
  eng::Ref<eng::Slider> slider;
  float textNasobic = 100;
  std::string textPostfix = "%";
  eng::Ref<eng::Text> text;

  // Bound to the slider's value change.
  void Proved();
  // Reloads the slider from the store.
  void NactiGUI();
  // The stored value.
  float VratHodnotu() const;

  void Awake() override;
  void OnEnable() override;

 private:
  void NastavText();
  bool provadej_ = false;
};

}  // namespace tabletop
