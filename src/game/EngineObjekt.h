#pragma once
// EngineObjekt: the buttons that act on the object last selected by touch
// (ObjektTouchManager.PosledniObjekt): make it dynamic (a rigid body under gravity) or static
// again, drop it straight down for one second, lift it by half a unit; and the three UI
// objects that follow its state. Each action takes its target when it starts, so a routine
// keeps working on that object even when another one is selected meanwhile.
//
// Making an object dynamic makes its first mesh collider convex (a concave mesh cannot move);
// making it static again gives that collider back its own former setting.
//
// A scene wires: UI.dynamikaAktivniIkonka, UI.dolu, UI.nahoru (each may be empty) and the
// buttons' actions; NastavDynamickeGUI is usually bound to the opening of a panel.
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class MeshCollider;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class EngineObjekt : public eng::Component {
 public:
  struct UINastaveni {
    eng::Ref<eng::SceneObject> dynamikaAktivniIkonka;  // shown while the object is dynamic
    eng::Ref<eng::SceneObject> dolu;                   // the drop button
    eng::Ref<eng::SceneObject> nahoru;                 // the lift button
  };

  static constexpr float kPad = 1.0f;       // game seconds of one drop
  static constexpr int kOmezeniPadu = 122;  // rigid-body constraints of a drop: only y free

  UINastaveni UI;
  // World units of one lift (0.5 as designed; a table-top scene lifts less).
  float zdvih = 0.5f;

  EngineObjekt() = default;
  // Settings only: a copy has no remembered collider settings and no lift running.
  EngineObjekt(const EngineObjekt& other) : eng::Component(other), UI(other.UI), zdvih(other.zdvih) {}

  void ProvedDynamicky();
  void ProvedPosunDolu();
  void ProvedPosunNahoru();
  void NastavDynamickeGUI();

  // The mesh colliders made convex by this component that are still remembered.
  int PamatovaneCollidery() const;

 private:
  eng::Transform* Vybrany() const;
  eng::Routine ConvexPrepnuti(eng::Ref<eng::Transform> cil, bool stav);
  eng::Routine Pad(eng::Ref<eng::Transform> cil);
  eng::Routine Zdvih(eng::Ref<eng::Transform> cil);
  eng::Routine ObnovGUI();
  // The object's rigid body, not counting one this component removed in this frame (its
  // destruction is carried out only at the end of the frame).
  eng::Rigidbody* Telo(eng::SceneObject& o);
  void OdeberTelo(eng::Rigidbody& rb);

  // Each collider made convex here with its own former setting.
  std::vector<std::pair<eng::Ref<eng::MeshCollider>, bool>> puvodniConvex_;
  eng::RoutineHandle zdvih_;
  std::vector<eng::Ref<eng::Rigidbody>> odebrana_;
};

}  // namespace tabletop
