#pragma once
// DialogZprava: shows a fixed message, localised when lokalizace is set, when Proved is
// invoked from the scene (a button, an event list). With the default duration 0 the window
// hides only on interaction.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tabletop {

class GUILokalizaceText;

class DialogZprava : public eng::Component {
 public:
  std::string text;
  float delkaTrvaniOverride = 0;
  // Supplies the translation only (see OnValidate).
  eng::Ref<GUILokalizaceText> lokalizace;

  void Proved();

  // The editor's settings check: a set lokalizace is reconfigured to only supply translations
  // (no localisation on creation, no target texts).
  void OnValidate();
};

}  // namespace tabletop
