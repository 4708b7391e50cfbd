#pragma once
// SelfPromoIkonka: one icon of the games list. OtevriWeb (its button's action) opens the store
// link (http/https only; never an empty one) and sends "Selfpromo" / "Kliknuto" = the title.
// On its first frame, unless the controls are button-based, the button loses its highlighted
// and selected looks (no lingering highlight on touch screens).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Button;
class RawImage;
class SceneObject;
class Text;
}  // namespace eng

namespace tabletop {

class SelfPromoIkonka : public eng::Component {
 public:
  std::string webAdresa;
  eng::Ref<eng::RawImage> ikonka;
  eng::Ref<eng::SceneObject> ikonkaVR;
  eng::Ref<eng::Text> text;
  eng::Ref<eng::Button> tlacitko;

  // The title as sent to analytics: the icon text between the first ">" and the first "</".
  std::string Nazev() const;

  void Start() override;
  void OtevriWeb();
};

}  // namespace tabletop
