/*
 * Keeps an object across scene loads, or destroys one at once or after a delay.
 */
#include "flow/AutoDestroy.h"

#include "platform/core/World.h"

namespace tabletop {

void DontDestroy::Awake() { GetWorld().Scenes().DontDestroyOnLoad(Owner()); }

void AutoDestroy::Awake() {
  if (!gameObject) gameObject = eng::Ref<eng::SceneObject>(Owner());
  if (cas <= 0) GetWorld().Destroy(gameObject.Get());
  else StartRoutine(ZnicPoCase(cas));
}

eng::Routine AutoDestroy::ZnicPoCase(float sekundy) {
  co_await eng::WaitSeconds{sekundy};
  // The target is read after the wait, not when it began.
  GetWorld().Destroy(gameObject.Get());
}

}  // namespace tabletop
