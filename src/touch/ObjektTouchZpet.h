#pragma once
// ObjektTouchZpet (undo delete), one per scene: a delete made through it can be taken back
// for `cas` seconds (real time: a pause does not eat the offer). Smaz remembers what the
// panel's object was - the template it was made from (one of `sablony`, matched by name: the
// object's name without its "(Clone)" marks), its parent, local position, rotation and
// scale - then runs the panel's own delete (ObjektTouchPanel::ProvedSmazani) unchanged, and
// shows `zobraz` (the "Undo" chip). Vrat makes the object again from its template, where it
// was, under the same parent, and hides `zobraz`; so does the offer's end. An object whose
// template is not listed is deleted all the same, without an offer. Only the latest delete
// is offered; a parent that has gone since (a new floor) ends the offer.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class ObjektTouchPanel;

class ObjektTouchZpet : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> sablony;   // templates an object can be made again from
  float cas = 4;                                   // seconds the offer stands
  std::vector<eng::Ref<eng::SceneObject>> zobraz;  // shown while an undo is offered

  static eng::Instance<ObjektTouchZpet> instance;

  ObjektTouchZpet() = default;
  // Settings only: a copy offers nothing.
  ObjektTouchZpet(const ObjektTouchZpet& other);

  // Deletes the panel's object as its delete button does, keeping an undo (see above).
  void Smaz(ObjektTouchPanel& panel);
  // Takes the latest delete back: the object made again (null when nothing is offered).
  eng::Transform* Vrat();
  bool Nabizi() const { return nabizi_; }

  void Awake() override;
  void Update() override;

 private:
  eng::Transform* Sablona(const std::string& jmeno) const;
  void Konec();

  bool nabizi_ = false;
  double konec_ = 0;  // real time the offer ends
  eng::Ref<eng::Transform> sablona_;
  eng::Ref<eng::Transform> rodic_;
  bool melRodice_ = false;
  eng::Vec3 pozice_, meritko_{1, 1, 1};
  eng::Quat rotace_;
};

}  // namespace tabletop
