/*
 * When its owner is destroyed, destroys the listed objects too, skipping empty references.
 */
#include "content/ZnicSeMnou.h"

#include "platform/core/World.h"

namespace tabletop {

void ZnicSeMnou::OnDestroy() {
  for (const eng::Ref<eng::SceneObject>& o : objekty) {
    if (eng::SceneObject* s = o.Get()) GetWorld().Destroy(s);
  }
}

}  // namespace tabletop
