#include "navmesh/NavMesh_ChovaniTrasa.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

void NavMesh_ChovaniTrasa::Awake() {
  for (size_t i = 0; i < cil.size(); ++i)
    if (!cil[i].pozice.tag.empty()) StartRoutine(HledejPozice(i));
}

eng::Routine NavMesh_ChovaniTrasa::HledejPozice(size_t index) {
  while (true) {
    // The target list may have been edited meanwhile: re-read it after every wait.
    if (index >= cil.size()) co_return;
    std::vector<eng::SceneObject*> objekty = GetWorld().FindObjectsWithTag(cil[index].pozice.tag);
    if (!objekty.empty()) {
      for (eng::SceneObject* o : objekty) cil[index].pozice.pozice.emplace_back(&o->GetTransform());
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
