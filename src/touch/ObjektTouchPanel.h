#pragma once
// ObjektTouchPanel: the floating panel of a selected object. It glides after the object's
// screen position and offers three one-finger gestures, each started by a button press and
// driven by that finger until it lifts:
//   move    the object follows the surfaces (posun.vrstva, without the object's own layer)
//           under the finger, keeping the finger-to-object offset of the start;
//   turn    about world up by d^2 x rotace.citlivost x 0.0001 degrees (d: finger travel in
//           pixels), clockwise seen from above when the finger is right of its start;
//   resize  start scale +/- r on every axis, r = d^2 x velikost.citlivost x 0.0001 + 1 rounded
//           to one decimal (halves to even), clamped to [velikost.min, velikost.max];
// a stepped resize (plus / minus buttons, optionally animated), confirm and delete.
//
// A scene wires (on the panel template): the gesture buttons' pointer-down events (an
// EventTrigger PointerDown entry: a click arrives on release, when the finger is gone) to
// ProvedPosun / ProvedRotaci / ProvedVelikost; plus / minus buttons' clicks to
// ProvedVelikost(zmena); confirm and delete buttons to ProvedPotvrzeni / ProvedSmazani; the
// graphics faded in each gesture and the optional scale text; posun.vrstva names the surfaces
// (keep them on other layers than the placed objects: the dragged object's own layer is left
// out of the move ray). Every screen conversion uses ObjektTouchManager's camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {
class Graphic;
class Text;
class Transform;
}  // namespace eng

namespace tabletop {

class ObjektTouchCollider;

class ObjektTouchPanel : public eng::Component {
 public:
  struct PosunNastaveni {
    bool autoPotvrd = false;  // confirm when the finger lifts
    eng::LayerMask vrstva = eng::layers::kNothing;
    std::vector<eng::Ref<eng::Graphic>> schovej;  // hidden during the gesture
    std::vector<eng::Ref<eng::Graphic>> zobraz;   // shown during the gesture
  };
  struct RotaceNastaveni {
    bool autoPotvrd = false;
    float citlivost = 0.5f;
    std::vector<eng::Ref<eng::Graphic>> schovej;
    std::vector<eng::Ref<eng::Graphic>> zobraz;
  };
  struct AnimaceNastaveni {
    bool aktivni = false;
    float rychlost = 10;  // fraction of the remaining change per second
  };
  struct TextNastaveni {
    bool aktivni = false;
    eng::Ref<eng::Text> text;
  };
  struct VelikostNastaveni {
    bool autoPotvrd = false;
    float citlivost = 0.5f;
    AnimaceNastaveni animace;
    float min = 0.5f;
    float max = 4;
    std::vector<eng::Ref<eng::Graphic>> schovej;
    std::vector<eng::Ref<eng::Graphic>> zobraz;
    TextNastaveni text;
  };
  struct Nastaveni {
    bool aktivni = false;
    eng::Vec2 rozmery{1920, 1080};  // the panel's rect size on creation, when aktivni
  };

  PosunNastaveni posun;
  RotaceNastaveni rotace;
  VelikostNastaveni velikost;
  Nastaveni nastaveni;

  // The newest panel (null once it is destroyed).
  static eng::Instance<ObjektTouchPanel> instance;

  ObjektTouchPanel() = default;
  // Settings only: a copy has no object and no touch collider.
  ObjektTouchPanel(const ObjektTouchPanel& other);

  eng::Transform* Objekt() const { return objekt_.Get(); }
  void Objekt(eng::Transform* t) {
    objekt_ = t;
    maObjekt_ = t != nullptr;
  }
  tabletop::ObjektTouchCollider* ObjektTouchCollider() const;
  void ObjektTouchCollider(tabletop::ObjektTouchCollider* c) { objektTouchCollider_ = c; }

  void ProvedPosun();
  void ProvedRotaci();
  void ProvedVelikost();
  // Stepped resize by zmena on every axis; refused while one runs.
  void ProvedVelikost(float zmena);
  void ProvedPotvrzeni();
  void ProvedSmazani();
  // Pulls the object onto another touch collider's snap point within the manager's
  // tolerance (the snap rule of the touch selection).
  void Snapuj();

  bool ZmenaVelikostiBezi() const { return zmenaVelikosti_; }

  // Shows (alpha 1) or hides (alpha 0) graphics; colour otherwise kept, empty entries skipped.
  static void ZobrazSchovej(const std::vector<eng::Ref<eng::Graphic>>& grafika, bool zobrazit);

  // The gesture maths, exposed for tests and tools. d = finger travel in pixels.
  static float UhelRotace(float d, bool vpravo, float citlivost);
  static float KrokVelikosti(float d, float citlivost);

  void Awake() override;
  // A panel whose object was destroyed by something else (a layout load, a chaser) closes as
  // a delete closes it: nothing is left on screen that acts on nothing.
  void Update() override;

 private:
  enum class Gesto { Posun, Rotace, Velikost };

  eng::Routine Gesture(Gesto gesto);
  eng::Routine StupnovitaVelikost(float zmena);
  bool PaprsekPosunu(eng::Vec2 bod, eng::Vec3& zasah) const;
  void ClampVelikost();
  void VelikostText();

  eng::Ref<eng::Transform> objekt_;
  eng::Ref<tabletop::ObjektTouchCollider> objektTouchCollider_;
  bool zmenaVelikosti_ = false;
  bool maObjekt_ = false;  // an object was given; its loss closes the panel
};

}  // namespace tabletop
