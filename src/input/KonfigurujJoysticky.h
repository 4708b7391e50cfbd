#pragma once
// KonfigurujJoysticky: applies the control type to the user interface of its scene. On
// creation it saves the look (state sprites, colour block, animation triggers) of every UI
// control below every canvas of its scene, inactive ones included. Under touch control it
// gives the controls a look without highlight and selection; under key control it restores the
// saved look and lets the panel manager highlight the current panel's button again. Then it
// runs the event lists of the type (`metody`), so the scene can show the matching controls.
//
// Scene wiring: one per scene that has a user interface; controls created after it are not
// covered.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace eng {
class SceneObject;
}

namespace tabletop {

class KonfigurujJoysticky : public eng::Component {
 public:
  struct MetodyNastaveni {
    eng::EventList<> dotyk, tlacitka, VRKontroler, VRGamepad, zmena;
  };
  struct UlozenyHighlightNastaveni {
    eng::Ref<eng::Selectable> selectable;
    eng::SpriteState spriteState;
    eng::ColorBlock colorBlock;
    eng::AnimationTriggers animationTrigger;
  };

  MetodyNastaveni metody;
  // Interface groups available to the scene; no code path uses them.
  std::vector<eng::Ref<eng::SceneObject>> dotykoveGUI, tlacitkoveGUI, touchGUI;

  static eng::Instance<KonfigurujJoysticky> instance;

  const std::vector<UlozenyHighlightNastaveni>& UlozenyHighlight() const { return ulozenyHighlight_; }
  void SetUlozenyHighlight(std::vector<UlozenyHighlightNastaveni> v) { ulozenyHighlight_ = std::move(v); }
  bool HighlightZrusen() const { return highlightZrusen_; }

  // Applies the current control type.
  void NastavHighlight();
  // Runs the event lists of the current type, then `zmena`.
  void Metody();

  void Awake() override;

 private:
  static bool MamZrusitHighlight();

  std::vector<UlozenyHighlightNastaveni> ulozenyHighlight_;
  bool highlightZrusen_ = false;
};

}  // namespace tabletop
