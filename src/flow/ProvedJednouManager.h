#pragma once
// ProvedJednouManager: performs a set of actions only the first time ever (for example the
// first-run tutorial panel): the click actions of buttons, a panel shown through a panel
// manager, the scene-bound methods, objects activated. On its first frame it runs when
// autoProved is set; the sandbox controller also calls Proved() when a car is placed.
//
// Stored preference: "ProvedJednouManager_" + object name (int, 1 once it has run).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace eng {
class Button;
}

namespace tabletop {

class PanelManager;

class ProvedJednouManager : public eng::Component {
 public:
  static constexpr const char* kKlicPredpona = "ProvedJednouManager_";

  struct DebugNastaveni {
    bool proved = false;      // force a run (editor only)
    bool neprovadej = false;  // suppress (editor only)
  };
  struct PanelManagerNastaveni {
    eng::Ref<eng::SceneObject> panel;
    eng::Ref<PanelManager> komponenta;
  };

  DebugNastaveni debug;
  std::string popis;
  bool autoProved = true;
  std::vector<eng::Ref<eng::Button>> tlacitka;
  PanelManagerNastaveni panelManager;
  std::vector<eng::Ref<eng::SceneObject>> zobraz;
  eng::EventList<> metody;
  static eng::Instance<ProvedJednouManager> instance;

  void Awake() override;
  void Start() override;

  // Runs unless it has run before.
  void Proved();
  std::string Klic() const { return kKlicPredpona + Name(); }
};

}  // namespace tabletop
