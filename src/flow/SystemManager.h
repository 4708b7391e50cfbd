#pragma once
// SystemManager: on the first scene's system object (with AR_System, PlatformyManager,
// the quality system and NactiScenuInit). On creation it keeps its object across scene loads
// and initialises AR availability and platform detection; on its first frame it initialises
// the quality system (KvalitaSystem.Init(), same object), lets the control configuration take
// its platform defaults and, one frame later, leaves the first scene through
// NactiScenuInit.Init().
//
// A system object created while another one already survives (the first scene loaded again)
// deactivates and destroys itself instead of doubling the persistent systems. Put the
// SystemManager first on its object so that check runs before the others wake.
#include "platform/core/Component.h"

namespace tabletop {

class SystemManager : public eng::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  eng::Routine SpustPoSnimku();
};

}  // namespace tabletop
