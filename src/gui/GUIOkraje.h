#pragma once
// GUIOkraje: the safe margin of a UI rectangle. On its first frame, on a TV, it insets the
// rectangle by 20 canvas units on every side (offsets (20, 20) and (-20, -20)), the part of a
// television picture that may be cut off. In the editor it can also simulate a notched phone
// (60 units at the sides in landscape, 120 at the top and bottom in portrait) or a TV; outside
// the editor the simulation is switched off. An orientation the screen does not report as
// portrait or landscape leaves the rectangle alone.
//
// Scene wiring: on the stretched rectangle that holds a screen's controls; rectTransform
// defaults to its own.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace tabletop {

class GUIOkraje : public eng::Component {
 public:
  enum class Typ { Vypnuto = 0, iPhoneX = 1, TV = 2 };
  struct DebugOkrajeNastaveni {
    Typ typ = Typ::Vypnuto;  // editor only
  };

  DebugOkrajeNastaveni debug;
  eng::Ref<eng::RectTransform> rectTransform;

  void Start() override;
};

}  // namespace tabletop
