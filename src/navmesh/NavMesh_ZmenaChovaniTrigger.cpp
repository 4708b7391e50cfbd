#include "navmesh/NavMesh_ZmenaChovaniTrigger.h"

#include "platform/core/SceneObject.h"  // before Collider.h: its Collision::Object() needs the full type
#include "platform/physics/Collider.h"

namespace tabletop {

void NavMesh_ZmenaChovaniTrigger::OnTriggerEnter(eng::Collider& other) {
  if (Init() && other.CompareTag(nastaveni.tag)) Zmena();
}

void NavMesh_ZmenaChovaniTrigger::OnTriggerExit(eng::Collider& other) {
  if (Init() && other.CompareTag(nastaveni.tag)) ZmenaZpet();
}

}  // namespace tabletop
