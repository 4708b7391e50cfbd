#pragma once
// What the UI framework asks of the AR mode switch above it (ar/): whether AR mode is on, for
// GUIZobrazSchovej's AR condition. AR_System installs the query when it is created; while no
// AR_System exists the answer is "off".
#include "platform/core/Instance.h"

namespace tabletop {

struct ARProGUI {
  // AR_System::MamAR, once an AR_System exists in the world.
  static eng::WorldValue<bool (*)()> mamAR;
  static bool MamAR() {
    bool (*dotaz)() = mamAR.Get();
    return dotaz != nullptr && dotaz();
  }
};

}  // namespace tabletop
