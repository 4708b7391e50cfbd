#pragma once
// TlacitkaAuta: the buttons that act on the car (reset, destroy, the driver's and chase views)
// are dimmed and take no taps while there is no car; they come back as soon as one stands on
// the floor. Checked every frame against the current car (AutoManager::instance).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Selectable;
}  // namespace eng

namespace tabletop {

class TlacitkaAuta : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Selectable>> tlacitka;

  TlacitkaAuta() = default;
  TlacitkaAuta(const TlacitkaAuta&) = default;

  void Update() override;
};

}  // namespace tabletop
