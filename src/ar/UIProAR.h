#pragma once
// What the AR components ask of the UI above them (gui/): a short message to the player (the
// AR start-up's "needs an update" and "not supported", AR_Menu's "Occlusion is not supported")
// and the dialogs' default duration. DialogManager installs the hooks when it is created; while
// no hook is installed, or no dialog manager lives, the message is skipped and the default is
// 2 s, as while the manager was missing.
#include <functional>
#include <string>

#include "platform/core/Instance.h"

namespace tabletop {

struct UIProAR {
  // Shows text at once for seconds (0: until the next interaction), hidden by an interaction.
  static eng::WorldValue<std::function<void(const std::string& text, float sekundy)>> zobrazZpravu;
  // The dialog manager's delkaTrvaniZobrazeni.
  static eng::WorldValue<std::function<float()>> vychoziDelka;

  static void Zprava(const std::string& text, float sekundy) {
    if (const auto& zobraz = zobrazZpravu.Get()) zobraz(text, sekundy);
  }
  static float VychoziDelka() {
    const auto& delka = vychoziDelka.Get();
    return delka ? delka() : 2.0f;
  }
};

}  // namespace tabletop
