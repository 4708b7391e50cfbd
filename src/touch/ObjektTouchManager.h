#pragma once
// ObjektTouchManager: selection of placed objects by touch, and its singleton. On its first
// frame it starts the touch watch: every frame with exactly one touch, begun this frame, no
// touch (nor the mouse) over the UI and the panel parent active in the hierarchy, it casts a
// physics ray from the camera through the touch against panel.zobrazeni; a hit collider whose
// own object carries an ObjektTouchCollider opens that object's manipulation panel, and the
// collider's posilanyObjekt becomes PosledniObjekt.
//
// A scene wires: panel.panel (template of the manipulation panel, usually inactive),
// panel.parent (the UI element panels are created under), panel.zobrazeni (layers of the
// selectable objects), the UI sets zobraz / schovej, optionally kamera (else: the AR camera in
// AR mode, the main camera, or any camera, looked up before each selection while empty).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

namespace eng {
class Camera;
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class ObjektTouchManager : public eng::Component {
 public:
  struct Panel {
    eng::Ref<eng::Transform> panel;                    // template of the manipulation panel
    eng::Ref<eng::Transform> parent;                   // panels are created under it, at its pose
    bool pouzeJeden = false;                           // only one panel at a time
    eng::LayerMask zobrazeni = eng::layers::kNothing;  // layers a touch can select
  };
  struct Snap {
    bool aktivni = true;
    float tolerance = 0.02f;  // world units
  };

  eng::Ref<eng::Camera> kamera;
  Panel panel;
  Snap snap;
  std::vector<eng::Ref<eng::SceneObject>> zobraz;   // shown while a panel is open
  std::vector<eng::Ref<eng::SceneObject>> schovej;  // hidden while a panel is open
  eng::EventList<> metodyZobrazPanel;               // every selection by touch (scene-bound only)

  static eng::Instance<ObjektTouchManager> instance;

  ObjektTouchManager() = default;
  // Settings only: a copy has no last selected object.
  ObjektTouchManager(const ObjektTouchManager& other);

  eng::Transform* PosledniObjekt() const { return posledniObjekt_.Get(); }
  void PosledniObjekt(eng::Transform* t) { posledniObjekt_ = t; }

  // Confirm / delete every manipulation panel in the scene (ObjektTouchPanel), or just
  // destroy the panels' objects.
  void ProvedPotvrzeni();
  void ProvedSmazani();
  void ProvedZnicPanely();

  // Selects what lies under a screen point (pixels), as a touch would; false when nothing
  // selectable was hit (or no camera exists).
  bool VyberNaPozici(eng::Vec2 pozice);
  // Fills kamera when it is empty; the camera used for every ray and screen conversion.
  eng::Camera* VratKameru();

  // The UI swap of an open panel: schovej hidden and zobraz shown (otevreno), or undone.
  void PrepniUI(bool otevreno);

  void Awake() override;
  void Start() override;

 private:
  eng::Routine SledujDotyky();

  eng::Ref<eng::Transform> posledniObjekt_;
};

}  // namespace tabletop
