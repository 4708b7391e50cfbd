#pragma once
// GUITransform: moves, resizes or rotates one UI element, but only on the devices or in the
// control mode it is set for: `TV` on a television, `ovladac` under button control (keys or a
// gamepad drive the UI), `desktop` on a desktop, `shield` on an NVIDIA Shield; with none of
// them selected it always applies. Proved(false) applies without testing.
//
// Position kinds: Absolute sets the anchored position (with z when `poziceZ` is non-zero) and
// the width / height that are non-zero; AbsoluteWithOffset sets the anchored position the
// element had before its first application plus `pozice` - so applying it again, on every
// enable, never walks the element further; Stretched insets a stretched element by `pozice` on
// each side (size delta -2 x pozice); Relative sets the local position (pozice, poziceZ).
//
// Scene wiring: rectTransform defaults to its own; autoProvadeni picks the moment, or another
// component calls Proved (the orientation handler's callback, for one).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class RectTransform;
}

namespace tabletop {

class GUITransform : public eng::Component {
 public:
  struct DebugNastaveni {
    bool vynutAktivaci = false;  // editor only
  };
  enum class AutoProvadeni { Vypnuto = 0, PrvniSnimek = 1, PriZapnuti = 2 };
  enum class TypAnchoru { Absolute = 0, AbsoluteWithOffset = 1, Stretched = 2, Relative = 3 };
  enum class TypRotace { Globalni = 0, Lokalni = 1 };

  DebugNastaveni debug;
  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  bool VR = false;         // not read
  std::vector<int> typVR;  // not read
  bool TV = false;
  bool ovladac = false;
  bool desktop = false;
  bool windowsStore = false;  // never true on this platform
  bool shield = false;
  bool nastavPozici = true;
  TypAnchoru typAnchoru = TypAnchoru::Absolute;
  eng::Vec2 pozice;
  float poziceZ = 0;
  float sirka = 0, vyska = 0;
  bool nastavRotaci = false;
  TypRotace typRotace = TypRotace::Globalni;
  eng::Vec3 rotace;
  eng::Ref<eng::RectTransform> rectTransform;

  // Applies (with testuj, only where the options match). True when it applied.
  bool Proved(bool testuj);

  void Start() override;
  void OnEnable() override;

 private:
  bool Plati();

  bool puvodniZapamatovana_ = false;
  eng::Vec2 puvodniPozice_;
};

}  // namespace tabletop
