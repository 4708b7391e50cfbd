/*
 * Collects the tagged positions of each point first and hides deactivated points after that, so
 * the hiding covers the tagged objects too.
 */
#include "navmesh/NavMesh_Manager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

void NavMesh_Manager::Awake() {
  for (Body& b : trasa.body) {
    if (!b.poziceTag.empty()) {
      for (eng::SceneObject* o : GetWorld().FindObjectsWithTag(b.poziceTag)) b.pozice.emplace_back(&o->GetTransform());
    }
    if (b.deaktivuj) {
      for (const eng::Ref<eng::Transform>& p : b.pozice)
        if (p) p->Owner().SetActive(false);
    }
  }
}

}  // namespace tabletop
