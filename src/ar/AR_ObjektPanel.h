#pragma once
// AR_ObjektPanel: the slide-in list of placeable objects. It opens by itself the first time
// AR tracking is found (again after tracking was lost and found), starts a placement request
// on every one of its placers when the player picks an object, and shows a place-the-object
// hint from a placer's request until its placement.
//
// A scene wires: GUI.umistiObjekt (the hint), panelObjektu (animator and its open / close
// state names, played on layer 0), ARInstance (the placers), each object button's click to
// ProvedInstanci(name) and the panel's handle to ProvedOtevriZavriPanel.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace tabletop {

class AR_Instance;

class AR_ObjektPanel : public eng::Component {
 public:
  struct GUINastaveni {
    eng::Ref<eng::SceneObject> umistiObjekt;  // the place-the-object hint
  };
  struct PanelObjektu {
    std::string otevri;  // opening animation state
    std::string zavri;   // closing animation state
    eng::Ref<eng::Animator> animator;
  };

  GUINastaveni GUI;
  PanelObjektu panelObjektu;
  std::vector<eng::Ref<AR_Instance>> ARInstance;

  AR_ObjektPanel() = default;
  // Settings only: a copy starts closed.
  AR_ObjektPanel(const AR_ObjektPanel& other)
      : eng::Component(other), GUI(other.GUI), panelObjektu(other.panelObjektu), ARInstance(other.ARInstance) {}

  void ProvedInstanci(const std::string& jmeno);
  void ProvedOtevriZavriPanel();

  bool Otevreno() const { return otevreno_; }
  bool OtevriJednou() const { return otevriJednou_; }

  void Awake() override;
  void Update() override;

 private:
  void Otevri();
  void Zavri();

  bool otevriJednou_ = false;
  bool otevreno_ = false;
};

}  // namespace tabletop
