#pragma once
// KameraAuta: keeps a camera riding on the car (the chase camera behind it, the driver's on the
// bonnet) out of whatever stands in its way. The camera's own local pose (set by the car
// template) is where it wants to be; every LateUpdate, while the camera is switched on, a ray
// is cast from a point of the car (`bodNaAute`, in the car's space) to that spot, and when a
// collider other than the car's own is in the way the camera comes back along the ray to
// `odstup` short of it. The rim of the floor, a wall or a ramp behind the car then never
// stands between the chase camera and the car, and the driver's camera never sits inside a
// post or block the car's nose has pushed into.
//
// On the camera's object, a child of the car's root. Triggers and "Ignore Raycast" objects (the
// chasers) are looked through, as by every ray cast.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tabletop {

class KameraAuta : public eng::Component {
 public:
  eng::Vec3 bodNaAute{0, 0.05f, 0};  // m, the car's space: where the ray starts
  float odstup = 0.015f;             // m kept in front of what is in the way

  KameraAuta() = default;
  KameraAuta(const KameraAuta&) = default;

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Vec3 pozice_;  // the wanted local position
};

}  // namespace tabletop
