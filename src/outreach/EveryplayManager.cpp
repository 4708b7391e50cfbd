/*
 * Listens for scene loads while enabled and weighs the stored switch, the active scene's name and
 * the auto flag before writing a log line. The metadata setters overwrite one shared text, so the
 * last call wins whatever its type.
 */
#include "outreach/EveryplayManager.h"

#include <algorithm>
#include <sstream>

#include "input/PlatformyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

eng::WorldValue<bool> EveryplayManager::vynutNoveNahravani{false};
eng::Instance<EveryplayManager> EveryplayManager::instance;

bool EveryplayManager::NahravaniZapnuto(eng::World& world) { return eng::Prefs(world).GetInt(kKlicEveryplay) == 1; }

void EveryplayManager::Awake() {
  instance = this;
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
}

void EveryplayManager::OnEnable() {
  // The listener captures a Ref instead of a raw this, and the null test drops a callback whose
  // component is gone.
  eng::Ref<EveryplayManager> self(this);
  nacteniId_ = GetWorld().Scenes().sceneLoaded.AddListener([self](eng::Scene& scene, eng::LoadSceneMode) {
    if (EveryplayManager* m = self.Get()) m->PoNacteniSceny(scene);
  });
}

void EveryplayManager::OnDisable() { GetWorld().Scenes().sceneLoaded.RemoveListener(nacteniId_); }

void EveryplayManager::Start() { init_ = !PlatformyManager::MamTV(); }

void EveryplayManager::PoNacteniSceny(const eng::Scene&) {
  eng::World& world = GetWorld();
  const eng::Scene* aktivni = world.Scenes().ActiveScene();
  // No active scene gives an empty name, which counts as excluded only if the list holds an empty
  // entry.
  const std::string jmeno = aktivni != nullptr ? aktivni->Name() : std::string();
  const bool vyloucena = std::find(vylouceneLevely.begin(), vylouceneLevely.end(), jmeno) != vylouceneLevely.end();
  if (NahravaniZapnuto(world) && !vyloucena && autoNahravani) eng::Log::Info("EPManager: Autonahravani");
}

void EveryplayManager::NastavMetadata(int data) { stringPoslani_ = std::to_string(data); }

void EveryplayManager::NastavMetadata(float data) {
  std::ostringstream s;
  // Default stream formatting keeps six significant digits without padding: 2.5 becomes "2.5",
  // where std::to_string would give "2.500000".
  s << data;
  stringPoslani_ = s.str();
}

void EveryplayManager::NastavMetadata(const std::string& data) { stringPoslani_ = data; }

}  // namespace tabletop
