/*
 * Publishes the component as the shared instance and keeps its object alive across scene loads.
 */
#include "outreach/RovozavManager.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

eng::Instance<RovozavManager> RovozavManager::instance;

void RovozavManager::Awake() {
  instance = this;
  GetWorld().Scenes().DontDestroyOnLoad(Owner());
}

}  // namespace tabletop
