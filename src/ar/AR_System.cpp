/*
 * Settles the AR mode at start-up: vynutAR wins, and a choice never stored reads as off.
 */
#include "ar/AR_System.h"

#include "platform/prefs/Prefs.h"

namespace tabletop {

eng::WorldValue<bool> AR_System::_ar{false};
eng::Instance<AR_System> AR_System::instance;

void AR_System::Awake() { instance = this; }

void AR_System::Init() { _ar = vynutAR || eng::Prefs(GetWorld()).GetInt(kKlicARSystem, 0) == 1; }

}  // namespace tabletop
