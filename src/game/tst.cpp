/*
 * Rewrites the body's velocity each frame, replacing what physics gave it.
 */
#include "game/tst.h"

#include "platform/physics/Rigidbody.h"

namespace tabletop {

void tst::Update() {
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({levoPravo, nahoruDolu, dopreduDozadu});
}

}  // namespace tabletop
