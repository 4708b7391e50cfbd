#pragma once
// ParentTransform: puts an object under a new parent - on creation, on the first frame or on
// request (autoProved) - keeping its world pose when asked, then optionally sets its local or
// world position and rotation. With `hledejParent.aktivni` the parent is the first active
// object tagged `hledejParent.tag`, looked for every frame until one exists.
//
// Nothing happens without a parent (logged): the object stays where it is rather than being
// moved to the scene root. A parent inside the object's own subtree is refused by the engine
// (logged there).
//
// Scene wiring: `transform` defaults to the component's own object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

namespace tabletop {

class ParentTransform : public eng::Component {
 public:
  enum class TypAutoProved { PriVytvoreni = 0, PrvniSnimek = 1, Vypnuto = 2 };
  struct HledejParentNastaveni {
    bool aktivni = false;
    std::string tag;
  };
  struct PoziceNastaveni {
    bool aktivni = false;
    bool lokalni = false;
    eng::Vec3 pozice;
  };
  struct RotaceNastaveni {
    bool aktivni = false;
    bool lokalni = false;
    eng::Vec3 rotace;  // Euler degrees
  };

  TypAutoProved autoProved = TypAutoProved::PriVytvoreni;
  HledejParentNastaveni hledejParent;
  bool zachovejTransformaci = true;
  PoziceNastaveni pozice;
  RotaceNastaveni rotace;
  eng::Ref<eng::Transform> transform;
  eng::Ref<eng::Transform> parent;

  // Re-parents now, or once the tagged parent exists. A new request replaces a search that is
  // still waiting.
  void Proved();

  void Awake() override;
  void Start() override;

 private:
  eng::Routine HledejParent();
  void NastavParent();

  eng::RoutineHandle hledani_;
};

}  // namespace tabletop
