#include "content/Content.h"

#include "content/Primitives.h"
#include "platform/render/Camera.h"

namespace tabletop::content {
namespace {

// The sandbox table-top: a camera looking down at a one-metre floor from phone height.
void BuildSandbox(eng::World& world) {
  eng::SceneObject& cam = world.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<eng::Camera>();
  camera.nearClipPlane = 0.02f;
  camera.farClipPlane = 50.0f;
  cam.GetTransform().SetPosition({0, 0.6f, -0.7f});
  cam.GetTransform().LookAt({0, 0, 0});
  MakeSun(world);
  eng::SceneObject& floor = MakePrimitive(world, "Podlaha", eng::PrimitiveType::Plane, {0.35f, 0.55f, 0.35f});
  floor.GetTransform().SetLocalScale({0.1f, 1, 0.1f});
}

}  // namespace

void RegisterScenes(eng::World& world) { world.Scenes().Register("Sandbox", BuildSandbox); }

std::string DemoScenario() {
  return "# the demo session\n"
         "1 log demo: the sandbox starts\n"
         "120 log demo: end\n";
}

bool HandleScenarioCommand(eng::World& world, const std::vector<std::string>& words) { return false; }

}  // namespace tabletop::content
