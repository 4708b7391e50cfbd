/*
 * Awake makes the newest component the shared instance and asks for survival across scene loads
 * only when parentless.
 */
#include "input/KurzorManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

eng::Instance<KurzorManager> KurzorManager::instance;

void KurzorManager::Awake() {
  instance = this;
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
}

}  // namespace tabletop
