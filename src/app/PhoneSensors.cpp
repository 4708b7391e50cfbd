/*
 * Feeds the simulated phone's rotation to the input facility as an attitude reading, converted
 * from a scene attitude to a sensor one every frame once InstallFor has created the service.
 */
#include "app/PhoneSensors.h"

#include "platform/ar/ArPlatform.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"

namespace tabletop {

PhoneSensors::PhoneSensors(eng::World& world) : world_(world) {
  world.Service<eng::Input>().AddBuiltInDevice(eng::DeviceKind::AttitudeSensor, "AttitudeSensor");
}

void PhoneSensors::OnBeginFrame() {
  const eng::ArPose pose = eng::ArPlatform::Get(world_).DevicePose();
  world_.Service<eng::Input>().Source().SetAttitude(eng::Input::SensorFromSceneAttitude(pose.rotation));
}

bool PhoneSensors::InstallFor(eng::World& world) {
  if (!world.Service<eng::Device>().Profile().attitudeSensor) return false;
  // Asking for the service creates it, and its constructor adds the sensor.
  world.Service<PhoneSensors>();
  return true;
}

}  // namespace tabletop
