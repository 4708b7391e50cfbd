#pragma once
// What the control configuration (KonfigurujJoystickyNastaveni) tells the dialogs (gui/):
// whether one exists, and its button / gamepad navigation mode (MamTlacitkoveOvladani). The
// control configuration installs the query when it is created and removes it when destroyed;
// while none is installed the dialogs treat the configuration as missing and skip every step
// that needs it (button navigation, hiding at a key press).
#include <functional>

#include "platform/core/Instance.h"

namespace tabletop {

struct DialogOvladani {
  // Empty: no control configuration exists (in the current world).
  static eng::WorldValue<std::function<bool()>> mamTlacitkoveOvladani;

  static bool KonfiguraceExistuje() { return static_cast<bool>(mamTlacitkoveOvladani.Get()); }
  // Button navigation mode; false without a configuration.
  static bool TlacitkoveOvladani() {
    const std::function<bool()>& dotaz = mamTlacitkoveOvladani.Get();
    return dotaz && dotaz();
  }
};

}  // namespace tabletop
