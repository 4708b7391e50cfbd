#pragma once
// KurzorManager: holds whether the system pointer is currently shown (`Aktivace`). The panel
// manager writes it when a panel that hides the pointer is shown or left. The idle-hiding
// settings are carried for the scene but nothing acts on them on this platform.
//
// Scene wiring: one per run; on a root object it keeps itself across scene loads.
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace tabletop {

class KurzorManager : public eng::Component {
 public:
  struct DebugNastaveni {
    enum class SchovejMys { Vypnuto = 0, Vzdy = 1, NeniPauza = 2 };
    SchovejMys schovejMys = SchovejMys::Vypnuto;
  };

  DebugNastaveni debug;
  bool autoSchovej = true;
  float casSchovani = 6;  // seconds

  static eng::Instance<KurzorManager> instance;

  bool Aktivace() const { return aktivni_; }
  void SetAktivace(bool aktivni) { aktivni_ = aktivni; }

  void Awake() override;

 private:
  bool aktivni_ = true;
};

}  // namespace tabletop
