#include "input/PlatformyManager.h"

#include <exception>
#include <string>

#include "input/AnalyticsProUdalosti.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputAction.h"
#include "platform/services/Device.h"

namespace tabletop {

eng::WorldValue<bool> PlatformyManager::_tv{false};
eng::WorldValue<bool> PlatformyManager::_shield{false};
eng::Instance<PlatformyManager> PlatformyManager::instance;

bool PlatformyManager::PlatformyInputAction::KlavesaNastavena(const eng::InputAction* klavesa) {
  return klavesa != nullptr && klavesa->BindingCount() > 0;
}

void PlatformyManager::Awake() { instance = this; }

void PlatformyManager::Start() { StartRoutine(StatistikaPlatformy()); }

eng::Routine PlatformyManager::StatistikaPlatformy() {
  const PrvniScenaProPlatformy* nacitac = GetWorld().FindObjectOfType<PrvniScenaProPlatformy>();
  if (nacitac == nullptr) co_return;
  const std::string scena = nacitac->NactenaScena();
  while (true) {
    const eng::Scene* aktivni = GetWorld().Scenes().ActiveScene();
    if (aktivni != nullptr && aktivni->Name() == scena) break;
    co_await eng::NextFrame{};
  }
  // WebGL is not a platform of this program: the kind is "TV" or "Normal".
  const std::string typ = _tv ? "TV" : "Normal";
  if (!GetWorld().App().isEditor) PosliUdalostAnalytiky(GetWorld(), "Platforma", "Typ", typ);
}

void PlatformyManager::Init() {
  eng::World& world = GetWorld();
  world.Scenes().DontDestroyOnLoad(Owner());

  // The TV test first: it must not bring the device service into being on its own.
  const bool tv = world.App().platform == "tvOS" || TestAndroidTV();
  const eng::DeviceProfile& profil = world.Service<eng::Device>().Profile();
  _shield = profil.model.find("SHIELD") != std::string::npos;

  _tv = false;
  if (tv) {
    _tv = true;
    eng::Log::Info("TV aktivovan, gamepad je vynuceny");
  }

  eng::Log::Info("\n[Device Model] " + profil.model + "\n[Device Name] " + profil.name + "\n[Device Type] " +
                 profil.DeviceTypeName());
}

bool PlatformyManager::TestAndroidTV() {
  // The bridge: the running activity's UI mode manager, getCurrentModeType(), compared with
  // Configuration.UI_MODE_TYPE_TELEVISION. Here the device service answers for the framework;
  // without it there is no activity to ask, which the bridge would report as an error.
  eng::Device* zarizeni = GetWorld().FindService<eng::Device>();
  if (zarizeni == nullptr) {
    eng::Log::Error("<color=red>PlatformyManager: TestAndroidTV | zadna aktivita, beru jako ne TV</color>");
    return false;
  }
  try {
    return zarizeni->CurrentModeType() == eng::Device::kUiModeTypeTelevision;
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("<color=red>PlatformyManager: TestAndroidTV | ") + e.what() + "</color>");
    return false;
  }
}

}  // namespace tabletop
