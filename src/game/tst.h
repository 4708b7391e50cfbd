#pragma once
// tst: a test component of the chaser scenes; it sets its rigid body's velocity every frame to
// (levoPravo, nahoruDolu, dopreduDozadu).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Rigidbody;
}

namespace tabletop {

class tst : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody> rb;
  float levoPravo = 0;      // m/s along X
  float nahoruDolu = 0;     // m/s along Y
  float dopreduDozadu = 0;  // m/s along Z

  void Update() override;
};

}  // namespace tabletop
