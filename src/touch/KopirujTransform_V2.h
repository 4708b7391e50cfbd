#pragma once
// KopirujTransform_V2: one object follows another's position and rotation after every frame's
// updates (LateUpdate), with an offset and optional smoothing. What actually moves is the pivot
// (`rizeny.parent`, the follower itself when unset); switching following on first moves the
// pivot onto the leader while the follower keeps its world place, so the follower keeps the
// relation it had to the leader at that moment.
//
// On its first frame a routine looks, each frame until found, for the leader and then the
// follower by tag when `najdi.aktivni` is set. A leader, follower or pivot that is missing
// (never found, or destroyed meanwhile) makes the step do nothing.
//
// Scene wiring: references, tags and offsets are scene content; Proved(bool) switches it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

namespace tabletop {

class KopirujTransform_V2 : public eng::Component {
 public:
  struct TransformaceNastaveni {
    bool pozice = true;
    bool rotace = true;
  };
  struct LerpNastaveni {
    bool aktivni = false;
    float rychlost = 10;  // fraction of the way per second
  };
  struct NajdiObjekt {
    bool aktivni = false;
    std::string tag;
  };
  struct RidiciObjektNastaveni {
    NajdiObjekt najdi;
    eng::Ref<eng::Transform> objekt;
  };
  struct OffsetNastaveni {
    eng::Vec3 pozice;  // world metres added to the leader's position
    eng::Vec3 rotace;  // Euler degrees, in the leader's own frame
  };
  struct RizenyObjektNastaveni {
    NajdiObjekt najdi;
    OffsetNastaveni offset;
    eng::Ref<eng::Transform> parent;  // the pivot that moves; the follower when unset
    eng::Ref<eng::Transform> objekt;
  };

  std::string popis;
  bool aktivni = false;
  TransformaceNastaveni transformace;
  LerpNastaveni lerp;
  RidiciObjektNastaveni ridici;
  RizenyObjektNastaveni rizeny;

  // Switches following on or off.
  void Proved(bool zapnout) { aktivni = zapnout; }
  bool Provedeno() const { return provedeno_; }

  void Start() override;
  void LateUpdate() override;

 private:
  eng::Routine Najdi();
  // Waits, a frame at a time, for an active object with the tag; *cil (a field of this
  // component) becomes its transform.
  eng::Routine CekejNaTag(std::string tag, eng::Ref<eng::Transform>* cil);
  void NastavOffsetPivotu();

  bool provedeno_ = false;
  bool pivotUrcen_ = false;  // the first-frame search has settled the pivot
};

}  // namespace tabletop
