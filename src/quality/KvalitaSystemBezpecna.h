#pragma once
// KvalitaSystemBezpecna: a marker in a scene reached only after a good start-up ("Menu"). On its
// first frame it settles the quality system's safe-quality test for good.
#include "platform/core/Component.h"

namespace tabletop {

class KvalitaSystemBezpecna : public eng::Component {
 public:
  void Start() override;
};

}  // namespace tabletop
