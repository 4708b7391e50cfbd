#pragma once
// ObjektTouchVytlaceni (push-out): on a manipulation panel (ObjektTouchPanel, same object).
// When the panel's object has been moved, turned or resized (by any gesture, the stepped
// resize or anything else) and comes to rest - no finger down, no stepped resize running -
// and its colliders then reach into another collider of `prekazky`, the object is moved to
// the nearest spot where it reaches into nothing and still stands over a surface of the panel's
// posun.vrstva: sideways (in the world's horizontal plane) in rings of `krok` metres out to
// `dosah`, or as near straight up when it then stands on what it was in (its base's centre over
// it, and none of it with a moving rigid body: never onto the car); at the same distance
// sideways first. A floor's rim is a collider like any other: an object pushed
// onto or through it comes back inside. With no free spot within reach the object stays
// where the player left it. An object with a moving (non-kinematic) rigid body is left to the
// physics. The first pose seen after the panel opens is taken as it is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace tabletop {

class ObjektTouchVytlaceni : public eng::Component {
 public:
  eng::LayerMask prekazky = eng::layers::kDefaultRaycastLayers;  // what the object must not reach into
  float krok = 0.01f;                                            // metres between the rings of the search
  float dosah = 0.6f;                                            // metres: the farthest spot tried
  float presah = 0.002f;                                         // metres of reach-in that still count as touching

  ObjektTouchVytlaceni() = default;
  // Settings only: a copy has seen no pose.
  ObjektTouchVytlaceni(const ObjektTouchVytlaceni& other);

  // Pushes the object out now; returns whether it was moved. Exposed for tests and tools.
  bool Vytlac(eng::Transform& objekt);
  // True when the object's colliders, moved by `posun`, reach into nothing of `prekazky`
  // and a surface of posun.vrstva lies under its centre.
  bool Volno(eng::Transform& objekt, eng::Vec3 posun);

  // True while the object, moved by the player and not yet let go, reaches into something (or
  // stands off the surfaces) and so will be pushed when it is let go; also true at rest when no
  // free spot was within reach.
  bool Prekryva() const { return prekryva_; }

  void LateUpdate() override;

 private:
  bool StojiNaPodkladu(eng::Transform& objekt, eng::Vec3 posun);
  // The colliders of `prekazky` the object reaches into now.
  std::vector<eng::Collider*> Prekazky(eng::Transform& objekt);

  eng::Ref<eng::Transform> objekt_;
  bool maPozu_ = false;
  bool prekryva_ = false;
  eng::Vec3 pozice_, meritko_;
  eng::Quat rotace_;
};

}  // namespace tabletop
