#pragma once
// SubPanel: switches among the tabs of one panel. Proved(tab) activates that tab and
// deactivates the others; every change after the very first plays the panel manager's global
// highlight clip. On its first frame it switches `prvniToggle` on and shows `prvniPanel`
// silently.
//
// Scene wiring: on a panel's root object, `subpanel` listing the tab roots.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
class Toggle;
}  // namespace eng

namespace tabletop {

class SubPanel : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> prvniPanel;
  eng::Ref<eng::Toggle> prvniToggle;
  std::vector<eng::Ref<eng::SceneObject>> subpanel;

  void Proved(eng::SceneObject* panel);
  // Every tab whose object name equals the string.
  void Proved(const std::string& panel);

  void Start() override;

 private:
  bool zmenaProvedena_ = false;
};

}  // namespace tabletop
