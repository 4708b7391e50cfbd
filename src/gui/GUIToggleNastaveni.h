#pragma once
// GUIToggleNastaveni: binds a UI toggle to a stored int (1 on, 0 off). On creation it writes
// the default once per installation; when enabled it shows the stored state (without reacting
// to the change it causes); Proved() stores the toggle's state and refreshes the toggles of
// the same key listed in `synchronizace`.
//
// Scene wiring: `toggle` set, its onValueChanged bound to Proved(); `deaktivniCheckmark` is the
// graphic shown while off (optional).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Graphic;
class Toggle;
}  // namespace eng

namespace tabletop {

class GUIToggleNastaveni : public eng::Component {
 public:
  std::string klic = "PlayerPrefs klic";
  bool nastavDefault = true;
  bool defaultniHodnota = false;
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<eng::Graphic> deaktivniCheckmark;
  std::vector<eng::Ref<GUIToggleNastaveni>> synchronizace;

  // Bound to the toggle's value change.
  void Proved();
  // Stores the state and refreshes the control.
  void NastavStav(bool stav);
  // The stored state.
  bool VratToggleNastaveni() const;
  // Refreshes the control from the store.
  void AktualizujStavTogglu();

  void Awake() override;
  void OnEnable() override;

 private:
  bool muzuToggle_ = false;
};

}  // namespace tabletop
