#include "content/Content.h"

#include "content/Primitives.h"
#include <charconv>

#include "platform/ar/ArPlatform.h"
#include "platform/core/Log.h"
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

namespace {
bool Numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<float>& out) {
  if (w.size() < from + count) return false;
  out.clear();
  for (size_t i = from; i < from + count; ++i) {
    float v = 0;
    auto r = std::from_chars(w[i].data(), w[i].data() + w[i].size(), v);
    if (r.ec != std::errc() || r.ptr != w[i].data() + w[i].size()) return false;
    out.push_back(v);
  }
  return true;
}
}  // namespace

// The simulated phone, in the room's (session) coordinates, metres:
//   phone at X Y Z look TX TY TZ                     stands at X Y Z looking at TX TY TZ
//   phone sweep X Y Z TX TY TZ SWAY PERIOD SECONDS   sways its aim across the target
//   phone cover | phone uncover                      a simulated tracking loss
bool HandleScenarioCommand(eng::World& world, const std::vector<std::string>& words) {
  if (words.empty() || words[0] != "phone" || words.size() < 2) return false;
  eng::ArPlatform& ar = eng::ArPlatform::Get(world);
  std::vector<float> n;
  if (words[1] == "at" && words.size() >= 9 && words[5] == "look" && Numbers(words, 2, 3, n)) {
    eng::Vec3 eye{n[0], n[1], n[2]};
    if (!Numbers(words, 6, 3, n)) return false;
    eng::Vec3 target{n[0], n[1], n[2]};
    ar.SetDevicePose({eye, eng::Quat::LookRotation(target - eye)});
    return true;
  }
  if (words[1] == "sweep" && Numbers(words, 2, 9, n)) {
    ar.FollowPath(eng::ArDevicePath::Sweep({n[0], n[1], n[2]}, {n[3], n[4], n[5]}, n[6], n[7], n[8]));
    return true;
  }
  if (words[1] == "cover") {
    ar.BeginTrackingLoss();
    return true;
  }
  if (words[1] == "uncover") {
    ar.EndTrackingLoss();
    return true;
  }
  return false;
}

}  // namespace tabletop::content
