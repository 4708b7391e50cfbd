#pragma once
// Tells the player, once a run, that the stored settings file was found damaged: what could
// be read was kept and the damaged file was set aside (the store logs the details). Placed in
// the menu, the first scene a player sees with the dialog layer awake.
#include "platform/core/Component.h"

namespace tabletop {

class PoskozeneNastaveni : public eng::Component {
 public:
  void Start() override;
};

}  // namespace tabletop
