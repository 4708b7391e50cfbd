#pragma once
// ButtonAdsJednou: plays the "Zobraz" animation of its animator once per run of the component,
// the first time it is enabled after the scene's panel manager has shown its first panel.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Animator;
}

namespace tabletop {

class ButtonAdsJednou : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;

  void OnEnable() override;

  // Sets the played flag (bound in the scene).
  void TapPanelZobrazen(bool stav) { tapPanelZobrazen_ = stav; }
  bool Zobrazeno() const { return tapPanelZobrazen_; }

 private:
  bool tapPanelZobrazen_ = false;
};

}  // namespace tabletop
