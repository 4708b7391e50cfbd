/*
 * Keeps a reference to the threat and searches by tag only while it is empty or its object is
 * gone.
 */
#include "navmesh/NavMesh_ChovaniUtek.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

void NavMesh_ChovaniUtek::Awake() {
  if (!objekt.tag.empty() && !objekt.objekt) Hrozba();
}

eng::Transform* NavMesh_ChovaniUtek::Hrozba() {
  if (!objekt.objekt && !objekt.tag.empty()) {
    if (eng::SceneObject* o = GetWorld().FindWithTag(objekt.tag)) objekt.objekt = &o->GetTransform();
  }
  return objekt.objekt.Get();
}

}  // namespace tabletop
