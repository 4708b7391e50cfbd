#pragma once
// ObjektTouchCollider: makes its object selectable by touch (ObjektTouchManager) and carries
// the object's snap points. Selecting it opens one manipulation panel (ObjektTouchPanel) for
// posilanyObjekt; when that panel is gone, however it went, metody.potvrzeni fires once.
// The object is not selectable during its first frame.
//
// A scene wires: a collider on the same object (children's colliders count only with their
// own touch collider), posilanyObjekt (the object moved, turned, scaled, snapped, saved and
// deleted; empty means this object), optionally panelOverride and the snap points (children
// of posilanyObjekt, so they move with it).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Transform;
}

namespace tabletop {

class ObjektTouchPanel;

class ObjektTouchCollider : public eng::Component {
 public:
  struct Metody {
    eng::EventList<> oznaceni;   // a panel was opened for this object
    eng::EventList<> potvrzeni;  // that panel has gone
  };

  eng::Ref<eng::Transform> panelOverride;
  eng::Ref<eng::Transform> posilanyObjekt;
  std::vector<eng::Ref<eng::Transform>> snap;
  Metody metody;

  ObjektTouchCollider() = default;
  // Settings only: a copy has no panel and is not yet selectable.
  ObjektTouchCollider(const ObjektTouchCollider& other);

  // Opens a panel for this object (a routine: it waits for the manager and its panel parent);
  // jeden closes every other panel first. Nothing happens while this object has a panel or
  // during its first frame.
  void ZobrazPanel(bool jeden);

  // posilanyObjekt, or this object's transform when that is empty.
  eng::Transform* PosilanyObjekt() const;
  ObjektTouchPanel* PrirazenyPanel() const;
  bool MuzuKliknout() const { return muzuKliknout_; }

  // Fires potvrzeni now and ends the confirmation watch (for a delete, which destroys this
  // object before the watch could see its panel go).
  void PotvrdIhned();

  void Start() override;

 private:
  eng::Routine Pocitadlo();
  eng::Routine OtevriPanel(bool pouzeJeden);
  eng::Routine HlidejPotvrzeni();
  eng::Routine SledujPanel(eng::Ref<ObjektTouchPanel> panel);

  eng::Ref<ObjektTouchPanel> prirazenyPanel_;
  bool muzuKliknout_ = false;
  eng::RoutineHandle hlidani_;
};

}  // namespace tabletop
