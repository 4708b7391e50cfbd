#pragma once
// What the input components ask of the UI above them (gui/): the panel manager restores the
// current panel's button highlight (KonfigurujJoysticky, when a highlight is switched back
// on), the dialog manager shows a short message (OvladaniGyroToggle, when the phone has no
// gyroscope). gui/ installs the hooks when its managers are created; while a hook is missing
// the input component skips that step, as it did while the manager was missing.
#include <functional>
#include <string>

#include "platform/core/Instance.h"

namespace tabletop {

struct UIProVstup {
  // Highlights the current panel's buttons again (PanelManager::HighlightTlacitka).
  static eng::WorldValue<std::function<void()>> obnovHighlightPanelu;
  // Shows text for seconds (DialogManager::ZobrazDialog).
  static eng::WorldValue<std::function<void(const std::string& text, float sekundy)>> zobrazHlasku;
};

}  // namespace tabletop
