#pragma once
// GUIOnClickTlacitko: lets code or scene events press a UI button (Proved). It also carries a
// key binding, which this platform does not offer: when enabled with the binding on, it logs
// that after half a second of real time and watches no key.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/Keys.h"

namespace eng {
class Button;
}

namespace tabletop {

class GUIOnClickTlacitko : public eng::Component {
 public:
  struct VolaniKlavesou {
    bool aktivni = false;
    eng::Key klavesa = eng::Key::None;
    std::string klavesaJmeno;
    eng::Ref<eng::Button> tlacitko;
  };

  VolaniKlavesou volaniKlavesou;
  // Legacy form of the binding (scenes built in code use volaniKlavesou).
  bool volejKlavesou = false;
  eng::Key klavesaZavolani = eng::Key::None;
  std::string klavesaZavolaniJmeno;
  eng::Ref<eng::Button> tlacitko;

  // Runs the button's click actions.
  void Proved(eng::Button* tlacitko);

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine Varovani();
  eng::RoutineHandle rutina_;
};

}  // namespace tabletop
