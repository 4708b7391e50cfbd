/*
 * Brings up the systems on one object in a fixed order: Awake() settles which object survives and
 * prepares AR and platform detection, Start() follows with quality and controls, and a routine
 * starts the scene loader last. Components that are absent are skipped.
 */
#include "flow/SystemManager.h"

#include "ar/AR_System.h"
#include "flow/NactiScenuInit.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/PlatformyManager.h"
#include "quality/KvalitaSystem.h"

namespace tabletop {

void SystemManager::Awake() {
  eng::World& world = GetWorld();
  // Only a root object is checked for duplicates and kept across loads; a child goes straight to
  // the initialisation below.
  if (Owner().Parent() == nullptr) {
    for (SystemManager* other : world.FindObjectsOfType<SystemManager>(true)) {
      if (other != this && other->Owner().GetScene() == &world.Scenes().SurvivorScene()) {
        eng::Log::Warning("SystemManager: a system object already survives | " + Owner().Name() + " removed");
        Owner().SetActive(false);
        world.Destroy(&Owner());
        // Leaving here keeps the duplicate from running AR and platform initialisation a second
        // time.
        return;
      }
    }
    world.Scenes().DontDestroyOnLoad(Owner());
  }
  if (auto* ar = GetComponent<AR_System>()) ar->Init();
  if (auto* platformy = GetComponent<PlatformyManager>()) platformy->Init();
}

void SystemManager::Start() {
  if (auto* kvalita = GetComponent<KvalitaSystem>()) kvalita->Init();
  if (auto* konfigurace = GetWorld().FindObjectOfType<KonfigurujJoystickyNastaveni>())
    konfigurace->NastavPodlePlatformy();
  StartRoutine(SpustPoSnimku());
}

eng::Routine SystemManager::SpustPoSnimku() {
  co_await eng::NextFrame{};
  if (auto* loader = GetComponent<NactiScenuInit>()) loader->Init();
}

}  // namespace tabletop
