/*
 * Passes this component's enable and disable events on to the listed objects, if the chosen mode
 * acts here.
 */
#include "touch/SynchronizujGameobject.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

bool SynchronizujGameobject::Jednam() const {
  if (spousteni == TypSpousteni::BuildAEditor) return true;
  return spousteni == TypSpousteni::Build && !GetWorld().App().isEditor;
}

void SynchronizujGameobject::Nastav(bool aktivni) {
  // The inequality flips the state when opacneChovani is set: enabling gives true != true, so the
  // objects are deactivated.
  for (eng::Ref<eng::SceneObject>& o : objekt)
    if (o) o->SetActive(aktivni != opacneChovani);
}

void SynchronizujGameobject::OnEnable() {
  if (onEnable && Jednam()) Nastav(true);
}

void SynchronizujGameobject::OnDisable() {
  if (onDisable && Jednam()) Nastav(false);
}

}  // namespace tabletop
