#pragma once
// PodkladTextu: a dark backing under a HUD text that lies over the 3-D view (the lap times),
// so the text reads over a white wall or a white object; shown only while the text says
// something (the lap text is empty until a race gate is placed).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Graphic;
class Text;
}  // namespace eng

namespace tabletop {

class PodkladTextu : public eng::Component {
 public:
  eng::Ref<eng::Text> text;
  eng::Ref<eng::Graphic> podklad;

  void LateUpdate() override;
};

}  // namespace tabletop
