#include "content/Content.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include "ar/AR_System.h"
#include "content/DioramaScene.h"
#include "content/InitScenes.h"
#include "content/Kronika.h"
#include "content/OvladaceScene.h"
#include "content/SandboxScene.h"
#include "content/SceneNames.h"
#include "content/UiKit.h"
#include "flow/AutoDestroy.h"
#include "game/Ovladani.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/prefs/Prefs.h"

#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::content {
namespace {

// The defaults the start-up needs before the system object wakes: AR is on unless the
// player switched it off in the menu, and the driving controls are the sliders.
void ZapisVychozi(eng::World& world) {
  eng::PrefStore& prefs = eng::Prefs(world);
  if (!prefs.HasKey(AR_System::kKlicARSystem)) prefs.SetInt(AR_System::kKlicARSystem, 1);
  // The sliders until the player picks the buttons.
  if (!prefs.HasKey(Ovladani::KlicOvladani))
    prefs.SetInt(Ovladani::KlicOvladani, static_cast<int>(Ovladani::OvladaniTyp::Slider));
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
    // A level started directly has no system object: it still needs the AR switch and the
    // language.
    if (w.Find(kSystemObject) == nullptr && AR_System::instance.Get() == nullptr) {
      ZapisVychozi(w);
      eng::SceneObject& o = w.CreateObject("AR System");
      o.AddComponent<DontDestroy>();
      o.AddComponent<AR_System>().Init();
      if (GUILokalizaceManager::instance.Get() == nullptr) {
        GUILokalizaceManager& lokalizace = o.AddComponent<GUILokalizaceManager>();
        lokalizace.systemovyJazyk = HerniJazyky();
        lokalizace.diakritikaFont = true;
      }
    }
  });
  world.Scenes().Register(kSandboxScene, BuildSandbox);
  world.Scenes().Register(kDioramaScene, BuildDiorama);
  world.Scenes().Register(kOvladaceScene, BuildOvladace);
}

// The demo session: from the start-up through the menu into the sandbox, the table found, floor
// and car placed, a lap through the race gate, a ramp placed, moved and saved, the layout loaded
// back, a chaser wrecking the car, a new car placed, and a block edited with two fingers,
// deleted and brought back. Screenshots of its key moments go to
// demo-screenshots/ in the working directory.
std::string DemoScenario() {
  return "1 road on\n"
         "1 log demo: the game starts in \"Init\"; its system object survives every load\n"
         "6 log demo: the first launch measures the graphics in \"Benchmark\"; the demo skips it\n"
         "6 tap-ui Preskocit\n"
         "12 log demo: the first launch asks for a phone viewer; the demo plays without one\n"
         "12 tap-ui GUI/Vyber VR/Bez\n"
         "20 log demo: a tap skips the menu's intro: every button is in\n"
         "20 tap 60 300\n"
         "30 screenshot demo-screenshots/01-menu.png\n"
         "40 log demo: Play\n"
         "40 tap-ui Hrat\n"
         "70 tap-ui UI/Uvod/Karta/OK\n"
         "80 log demo: the phone sways over the coffee table; planes appear\n"
         "80 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 2 60\n"
         "500 phone at 0 1.1 -0.3 look 0 0.45 0.33\n"
         "520 screenshot demo-screenshots/02-planes.png\n"
         "530 tap-ui UI/Objekty/Karta/Zavrit\n"
         "560 log demo: a tap on the table places the floor and the car\n"
         "560 tap-room 0 0.45 0.3\n"
         "600 screenshot demo-screenshots/03-car.png\n"
         "610 tap-ui UI/Hlavni Panel/Napoveda/OK\n"
         "620 log demo: the race gate goes in front of the car\n"
         "620 tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
         "650 tap-ui UI/Objekty/Karta/Oblast/Seznam/Brana\n"
         "660 tap-room 0 0.48 0.42\n"
         "700 screenshot demo-screenshots/04-gate.png\n"
         "710 log demo: forward through the gate, then back through it: the lap starts\n"
         "710 drag-ui UI/Hlavni Panel/Ovladani UI/Slidery/Dopredu 0 40 1.3\n"
         "780 screenshot demo-screenshots/05-through.png\n"
         "900 drag-ui UI/Hlavni Panel/Ovladani UI/Slidery/Dopredu 0 -70 1.5\n"
         "1040 log demo: forward through the gate again: the lap ends\n"
         "1040 drag-ui UI/Hlavni Panel/Ovladani UI/Slidery/Dopredu 0 40 1.2\n"
         "1130 screenshot demo-screenshots/06-lap.png\n"
         "1200 log demo: a low ramp is placed, selected, moved and confirmed\n"
         "1200 tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
         "1230 tap-ui UI/Objekty/Karta/Oblast/Seznam/RampaNizka\n"
         "1234 screenshot demo-screenshots/06-aim-ramp.png\n"
         "1235 log demo: a tap on the table beside the floor is refused: the ring flashes red\n"
         "1235 tap 90 680\n"
         "1239 screenshot demo-screenshots/06-aim-refused.png\n"
         "1240 tap-room -0.2 0.48 0.48\n"
         "1280 tap-room -0.2 0.49 0.48\n"
         "1320 drag-ui Posun 50 0 0.6\n"
         "1370 screenshot demo-screenshots/07-moved.png\n"
         "1380 tap-ui Potvrdit\n"
         "1400 log demo: the layout is saved in slot 1\n"
         "1400 tap-ui UI/Hlavni Panel/UlozitTlacitko\n"
         "1440 tap-ui UI/Ulozit/Karta/Jmeno\n"
         "1450 type  + gate\n"
         "1460 tap-ui UI/Ulozit/Karta/Slot 1/UlozSlot1\n"
         "1490 log demo: a barrel changes the scene, then slot 1 is loaded back\n"
         "1490 tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
         "1520 tap-ui UI/Objekty/Karta/Oblast/Seznam/Sud\n"
         "1530 tap-room 0.25 0.48 0.5\n"
         "1570 tap-ui UI/Hlavni Panel/UlozitTlacitko\n"
         "1610 tap-ui UI/Ulozit/Karta/Slot 1/NactiSlot1\n"
         "1630 tap-ui UI/Hlavni Panel/Umisteni/PolozSem\n"
         "1660 screenshot demo-screenshots/08-loaded.png\n"
         "1680 log demo: a chaser is released on the floor\n"
         "1680 tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
         "1710 tap-ui UI/Objekty/Karta/Oblast/Seznam/Enemak\n"
         "1720 tap-room 0.35 0.48 0.5\n"
         "1760 screenshot demo-screenshots/09-chaser.png\n"
         "1760 log demo: the chaser waits a second, then hunts the car down: the wreck, then the prompt\n"
         "1850 screenshot demo-screenshots/10-wreck.png\n"
         "2100 screenshot demo-screenshots/10-prompt.png\n"
         "2200 log demo: a new car is placed with a tap\n"
         "2200 tap-room 0.15 0.45 0.25\n"
         "2260 screenshot demo-screenshots/11-new-car.png\n"
         "2270 log demo: a block is placed and selected (outlined), pinched larger, deleted and brought back with "
         "Undo\n"
         "2270 tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
         "2300 tap-ui UI/Objekty/Karta/Oblast/Seznam/Kostka\n"
         "2320 tap-room 0.02 0.48 0.2\n"
         "2360 tap-room 0.02 0.47 0.2\n"
         "2390 screenshot demo-screenshots/12-selected.png\n"
         "2400 touch down 0 270 405\n"
         "2400 touch down 1 315 435\n"
         "2404 touch move 0 264 401\n"
         "2404 touch move 1 321 439\n"
         "2408 touch move 0 259 397\n"
         "2408 touch move 1 326 443\n"
         "2412 touch move 0 256 394\n"
         "2412 touch move 1 329 446\n"
         "2416 screenshot demo-screenshots/13-pinch.png\n"
         "2420 touch up 0 256 394\n"
         "2420 touch up 1 329 446\n"
         "2440 tap-ui Smazat\n"
         "2460 screenshot demo-screenshots/14-undo.png\n"
         "2470 tap-ui UI/Hlavni Panel/Zpet Smazani/Vratit\n"
         "2500 screenshot demo-screenshots/15-undone.png\n"
         "2510 log demo: the car is reset in front of the phone, a steep ramp goes ahead of it, and the chase view "
         "follows it up the ramp\n"
         "2510 phone at 0.3 1.1 -0.25 look 0.3 0.45 0.14\n"
         "2530 tap-ui UI/Hlavni Panel/Horni/Reset\n"
         "2600 tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
         "2630 tap-ui UI/Objekty/Karta/Oblast/Seznam/RampaStrma\n"
         "2640 tap-room 0.3 0.48 0.36\n"
         "2680 tap-ui UI/Hlavni Panel/Horni/Zadni\n"
         "2700 drag-ui UI/Hlavni Panel/Ovladani UI/Slidery/Dopredu 0 200 1.0\n"
         "2735 screenshot demo-screenshots/16-chase-ramp.png\n"
         "2800 tap-ui UI/Hlavni Panel/Horni/AR\n"
         "2810 log demo: end\n";
}

namespace {
bool Numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<float>& out) {
  if (w.size() < from + count) return false;
  out.clear();
  for (size_t i = from; i < from + count; ++i) {
    float v = 0;
    auto r = std::from_chars(w[i].data(), w[i].data() + w[i].size(), v);
    if (r.ec != std::errc() || r.ptr != w[i].data() + w[i].size() || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return true;
}
}  // namespace

// The simulated phone, in the room's (session) coordinates, metres:
//   phone at X Y Z look TX TY TZ                     stands at X Y Z looking at TX TY TZ
//   phone pose X Y Z QX QY QZ QW                     an exact pose (what a recording writes)
//   phone sweep X Y Z TX TY TZ SWAY PERIOD SECONDS   sways its aim across the target
//   phone roll DEGREES                               turns it about its view axis (positive:
//                                                    the right side down, like a wheel turned right)
//   phone cover | phone uncover                      a simulated tracking loss
//   phone turn portrait|landscape-left|landscape-right|portrait-down
//                                                    holds the phone that way (the screen
//                                                    turns with it when the game lets it)
//   road on                   prints the road of the session from here on (see Kronika.h)
//   tap-room X Y Z [FINGER]   a tap where the room's point X Y Z appears through the AR camera
//                             (the main camera with AR off)
//   tap-ui PATH               a tap on the centre of the active UI element at PATH (an object
//                             name, or a path from a root object: "UI/Hlavni Panel/Reset")
//   drag-ui PATH DX DY SECONDS  a finger goes down on the element, moves DX DY pixels over
//                             10 frames, holds, and lifts after SECONDS (fingers 1 to 8 in turn,
//                             so two drags can overlap)
// A tap is a touch down now and up two frames later (60 Hz frames).
namespace {
void PushTouch(eng::World& world, eng::InputEvent::Type type, int finger, eng::Vec2 point, double at) {
  eng::InputEvent e;
  e.type = type;
  e.id = finger;
  e.vec2 = point;
  world.Service<eng::Input>().Source().PushAt(at, e);
}
void Tap(eng::World& world, eng::Vec2 point, int finger) {
  world.Service<eng::Input>().Source().TouchDown(finger, point);
  PushTouch(world, eng::InputEvent::Type::TouchUp, finger, point, world.GetTime().unscaledTime + 2.5 / 60.0);
}
// The finger id at word i: 0 when the word is absent, nothing when it is not a finger (0 to 9).
std::optional<int> Finger(const std::vector<std::string>& w, size_t i) {
  if (w.size() <= i) return 0;
  std::vector<float> n;
  if (!Numbers(w, i, 1, n) || n[0] < 0.0f || n[0] > 9.0f || n[0] != std::floor(n[0])) return std::nullopt;
  return static_cast<int>(n[0]);
}
std::string Join(const std::vector<std::string>& w, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
  return out;
}
// The centre of the active UI element at path, in screen pixels.
std::optional<eng::Vec2> UiCentre(eng::World& world, const std::string& path) {
  eng::SceneObject* o = world.Find(path);
  eng::RectTransform* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
  if (rt == nullptr) {
    eng::Log::Warning("scenario: no active UI element '" + path + "'");
    return std::nullopt;
  }
  auto c = rt->GetWorldCorners();
  return eng::Vec2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}
}  // namespace

bool HandleScenarioCommand(eng::World& world, const std::vector<std::string>& words) {
  if (words.size() >= 4 && words[0] == "tap-room") {
    std::vector<float> n;
    // Through the AR camera; with AR off (no rig) the room is the world and the main camera
    // shows it.
    eng::ArRig* rig = eng::ArPlatform::Get(world).MainRig();
    eng::Camera* cam = rig ? rig->GetCamera() : eng::Camera::Main(world);
    std::optional<int> finger = Finger(words, 4);
    if (!Numbers(words, 1, 3, n) || !finger || cam == nullptr) return false;
    const eng::Vec3 bod{n[0], n[1], n[2]};
    eng::Vec3 s = cam->WorldToScreenPoint(rig ? rig->SessionToWorldPoint(bod) : bod);
    Tap(world, {s.x, s.y}, *finger);
    return true;
  }
  if (words.size() == 2 && words[0] == "road" && words[1] == "on") {
    if (world.FindObjectOfType<Kronika>() == nullptr) world.CreateObject("Kronika").AddComponent<Kronika>();
    return true;
  }
  if (words.size() >= 2 && words[0] == "tap-ui") {
    if (auto c = UiCentre(world, Join(words, 1, words.size()))) Tap(world, *c, 0);
    return true;
  }
  if (words.size() >= 5 && words[0] == "drag-ui") {
    std::vector<float> n;
    if (!Numbers(words, words.size() - 3, 3, n)) return false;
    auto c = UiCentre(world, Join(words, 1, words.size() - 3));
    if (!c) return true;
    static eng::WorldValue<int> nextFinger{0};  // per world: a run's finger ids never depend on an earlier run
    const int finger = 1 + (nextFinger.Get()++ % 8);
    const double t = world.GetTime().unscaledTime;
    world.Service<eng::Input>().Source().TouchDown(finger, *c);
    for (int i = 1; i <= 10; ++i) {
      eng::Vec2 p = *c + eng::Vec2{n[0], n[1]} * (static_cast<float>(i) / 10.0f);
      PushTouch(world, eng::InputEvent::Type::TouchMove, finger, p, t + (i + 0.5) / 60.0);
    }
    PushTouch(world, eng::InputEvent::Type::TouchUp, finger, *c + eng::Vec2{n[0], n[1]},
              t + std::max(11.5 / 60.0, double(n[2])));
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
  if (words[1] == "pose" && Numbers(words, 2, 7, n)) {
    ar.SetDevicePose({{n[0], n[1], n[2]}, eng::Quat{n[3], n[4], n[5], n[6]}});
    return true;
  }
  // A sway period under 0.05 s or a sweep longer than an hour is no phone a hand holds, and
  // would build an unbounded path.
  if (words[1] == "sweep" && Numbers(words, 2, 9, n) && n[7] >= 0.05f && n[7] <= 3600.0f && n[8] >= 0.0f &&
      n[8] <= 3600.0f) {
    ar.FollowPath(eng::ArDevicePath::Sweep({n[0], n[1], n[2]}, {n[3], n[4], n[5]}, n[6], n[7], n[8]));
    return true;
  }
  if (words[1] == "roll" && Numbers(words, 2, 1, n)) {
    ar.SetDevicePose(ar.DevicePose().Rolled(n[0]));
    return true;
  }
  if (words[1] == "turn" && words.size() == 3) {
    eng::ScreenOrientation o;
    if (!eng::Screen::ParseOrientation(words[2], o)) return false;
    world.Service<eng::Screen>().TurnDevice(o);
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
