#pragma once
// AR_System: the process-wide AR mode switch. It lives on the persistent system object; the
// system manager calls Init() once on its creation. Everything that behaves differently in
// AR reads the static _ar (through MamAR()).
//
// Stored preference read here: "ARSystem" (int, 1 = AR mode on; written by the AR menu).
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace tabletop {

class AR_System : public eng::Component {
 public:
  static constexpr const char* kKlicARSystem = "ARSystem";

  // Forces AR mode on whatever the stored choice.
  bool vynutAR = false;

  // AR mode is on. Written by Init and by the AR menu.
  static eng::WorldValue<bool> _ar;
  // The live component, set on creation (null once destroyed).
  static eng::Instance<AR_System> instance;

  void Awake() override;

  // _ar = vynutAR or (stored int "ARSystem" == 1).
  void Init();
  static bool MamAR() { return _ar; }
};

}  // namespace tabletop
