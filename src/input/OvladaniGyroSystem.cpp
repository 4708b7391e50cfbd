/*
 * On a phone, support is found by trying: the call that enables the sensor also gives the answer
 * stored in podporovano.
 */
#include "input/OvladaniGyroSystem.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace tabletop {

eng::WorldValue<bool> OvladaniGyroSystem::podporovano{false};

void OvladaniGyroSystem::Awake() {
  eng::World& world = GetWorld();
  eng::Input& input = world.Service<eng::Input>();
  if (world.App().isEditor) {
    // A failed enable only warns here; the editor's answer is debugPodpora either way.
    if (!input.EnableSensor(eng::DeviceKind::AttitudeSensor))
      eng::Log::Warning("Gyro System: no attitude sensor to enable");
    podporovano = debugPodpora;
    return;
  }
  const std::string& platforma = world.App().platform;
  // Leaves without writing, so podporovano keeps its initial false.
  if (platforma != "Android" && platforma != "IPhonePlayer") return;
  if (input.EnableSensor(eng::DeviceKind::AttitudeSensor)) {
    podporovano = true;
    eng::Log::Info("Gyro System: Je podporovano");
  } else {
    podporovano = false;
    eng::Log::Info("Gyro System: Neni podporovano");
  }
}

}  // namespace tabletop
