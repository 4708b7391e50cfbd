#include "content/Content.h"

#include "ar/AR_System.h"
#include "content/InitScenes.h"
#include "content/SandboxScene.h"
#include "content/SceneNames.h"
#include "flow/AutoDestroy.h"
#include "game/Ovladani.h"
#include "platform/prefs/Prefs.h"
#include <charconv>

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace tabletop::content {
namespace {

// The defaults the start-up needs before the system object wakes: AR is on unless the
// player switched it off in the menu, and the driving controls are the sliders.
void ZapisVychozi(eng::World& world) {
  eng::PrefStore& prefs = eng::Prefs(world);
  if (!prefs.HasKey(AR_System::kKlicARSystem)) prefs.SetInt(AR_System::kKlicARSystem, 1);
  // The sliders until the player picks the buttons.
  if (!prefs.HasKey(Ovladani::KlicOvladani)) prefs.SetInt(Ovladani::KlicOvladani, static_cast<int>(Ovladani::OvladaniTyp::Slider));
}

}  // namespace

void RegisterScenes(eng::World& world) {
  RegisterStartScenes(world);
  world.Scenes().Register(kInitScene, [](eng::World& w) {
    ZapisVychozi(w);
    BuildInit(w);
  });
  world.Scenes().Register(kInitLevelScene, [](eng::World& w) {
    BuildInitLevel(w);
    // A level started directly has no system object: it still needs the AR switch.
    if (w.Find(kSystemObject) == nullptr && AR_System::instance.Get() == nullptr) {
      ZapisVychozi(w);
      eng::SceneObject& o = w.CreateObject("AR System");
      o.AddComponent<DontDestroy>();
      o.AddComponent<AR_System>().Init();
    }
  });
  world.Scenes().Register(kSandboxScene, BuildSandbox);
}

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
//   tap-room X Y Z [FINGER]   a tap where the room's point X Y Z appears through the AR camera
//   tap-ui NAME [FINGER]      a tap on the centre of the active UI element named NAME
// A tap is a touch down now and up two frames later (60 Hz frames).
namespace {
void Tap(eng::World& world, eng::Vec2 point, int finger) {
  eng::InputSource& in = world.Service<eng::Input>().Source();
  in.TouchDown(finger, point);
  eng::InputEvent up;
  up.type = eng::InputEvent::Type::TouchUp;
  up.id = finger;
  up.vec2 = point;
  in.PushAt(world.GetTime().unscaledTime + 2.5 / 60.0, up);
}
int Finger(const std::vector<std::string>& w, size_t i) {
  std::vector<float> n;
  return Numbers(w, i, 1, n) ? static_cast<int>(n[0]) : 0;
}
}  // namespace

bool HandleScenarioCommand(eng::World& world, const std::vector<std::string>& words) {
  if (words.size() >= 4 && words[0] == "tap-room") {
    std::vector<float> n;
    eng::ArRig* rig = eng::ArPlatform::Get(world).MainRig();
    eng::Camera* cam = rig ? rig->GetCamera() : nullptr;
    if (!Numbers(words, 1, 3, n) || cam == nullptr) return false;
    eng::Vec3 s = cam->WorldToScreenPoint(rig->SessionToWorldPoint({n[0], n[1], n[2]}));
    Tap(world, {s.x, s.y}, Finger(words, 4));
    return true;
  }
  if (words.size() >= 2 && words[0] == "tap-ui") {
    eng::SceneObject* o = world.Find(words[1]);
    eng::RectTransform* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
    if (rt == nullptr) {
      eng::Log::Warning("scenario: no active UI element named '" + words[1] + "'");
      return true;
    }
    auto c = rt->GetWorldCorners();
    Tap(world, {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}, Finger(words, 2));
    return true;
  }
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
