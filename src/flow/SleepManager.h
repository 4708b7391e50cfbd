#pragma once
// SleepManager: keeps the screen awake (NeverSleep) or hands the screen-sleep timeout back to
// the device setting (SystemSetting), at the moment chosen by autoProvadeni.
#include "platform/core/Component.h"

namespace tabletop {

class SleepManager : public eng::Component {
 public:
  enum class AutoProvadeni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2, PriZapnuti = 3 };
  enum class SleepStav { SystemSetting = 0, NeverSleep = 1 };

  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  SleepStav sleepNastaveni = SleepStav::SystemSetting;

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  // Applies sleepNastaveni.
  void Proved();
  // Applies ss without storing it.
  void Proved(SleepStav ss);
};

}  // namespace tabletop
