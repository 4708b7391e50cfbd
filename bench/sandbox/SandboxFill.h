#pragma once
// The sandbox filled as a player fills it, for the benchmarks: the table tracked, the floor
// and the car placed by a tap, then chasers at the two far ends of the floor (their wrecker
// taken off the template, so the car keeps driving) and placed objects round the circle the
// car drives (Rozmisti), the car held at 60 % throttle and full right steer.
#include <algorithm>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "ar/AR_Nastaveni.h"
#include "content/Content.h"
#include "game/AutoManager.h"
#include "game/EnemakNicitel.h"
#include "game/Ovladani.h"
#include "platform/ar/ArPlatform.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace bench_sandbox {

using namespace eng;

inline constexpr float kDt = 1.0f / 60.0f;
inline const Vec3 kStul{0, 0.45f, 0.3f};

inline SceneObject* Najdi(World& w, const std::string& name) {
  for (SceneObject* o : w.AllObjects())
    if (o->Name() == name) return o;
  return nullptr;
}

// The car, held at full right steer, drives a circle of about 13 cm radius centred here (from
// the floor's centre on its top); with its own half length this much round it stays free.
inline const Vec3 kKruhAuta{0.13f, 0, -0.015f};
inline constexpr float kVolnyPolomer = 0.21f;

// The box round the colliders of `o` on the floor's plane, as (min x, min z, max x, max z).
inline Vec4 Pudorys(SceneObject& o) {
  constexpr float kDaleko = 1e9f;
  Vec4 p{kDaleko, kDaleko, -kDaleko, -kDaleko};
  for (Collider* k : o.GetComponentsInChildren<Collider>()) {
    const Bounds b = k->GetBounds();
    p = {std::min(p.x, b.Min().x), std::min(p.y, b.Min().z), std::max(p.z, b.Max().x), std::max(p.w, b.Max().z)};
  }
  return p;
}

// Places `objects` objects on the floor centred at `c`, the templates in turn, as a player
// crowds a floor: all on the floor's top, spread over a grid of 6 cm cells round the circle
// the car drives, each turned at random; an object that would reach into that circle takes
// the next cell. Past the grid's last cell the next round lies over the first, 1.5 cm aside.
// The chasers walk through placed objects (the navigation mesh is the floor alone): objects
// keep them from the car only by lifting it off the floor, so that circle stays free. Each
// object is made at the floor's centre and moved before the next physics step.
inline bool Rozmisti(World& w, const std::vector<SceneObject*>& sablony, int objects, Vec3 c, Random& r) {
  constexpr int kSloupcu = 15, kRad = 9;
  constexpr float kBunka = 0.06f;
  const Vec3 kruh = c + kKruhAuta;
  int bunka = 0;
  for (int i = 0; i < objects; ++i) {
    SceneObject& o =
        w.Instantiate(*sablony[static_cast<size_t>(i) % sablony.size()], c, Quat::Euler(0, r.Range(0.0f, 360.0f), 0));
    o.SetActive(true);
    bool volno = false;
    for (int pokus = 0; pokus < kSloupcu * kRad * 4 && !volno; ++pokus, ++bunka) {
      const int k = bunka % (kSloupcu * kRad), kolo = bunka / (kSloupcu * kRad);
      const float posun = 0.015f * static_cast<float>(kolo % 4);
      o.GetTransform().SetPosition(c + Vec3{-0.42f + kBunka * static_cast<float>(k % kSloupcu) + posun, 0,
                                            -0.24f + kBunka * static_cast<float>(k / kSloupcu) + posun});
      // The footprint's point nearest the circle's centre lies outside the circle.
      const Vec4 p = Pudorys(o);
      const float dx = std::max({p.x - kruh.x, 0.0f, kruh.x - p.z}), dz = std::max({p.y - kruh.z, 0.0f, kruh.z - p.w});
      volno = dx * dx + dz * dz > kVolnyPolomer * kVolnyPolomer;
    }
    if (!volno) return false;
  }
  return true;
}

// Builds the filled sandbox; false when a step did not happen (the figure would be wrong).
inline bool Napln(World& w, int chasers, int objects) {
  w.Service<Device>().SetProfile(DeviceProfile{});
  Screen& screen = w.Service<Screen>();
  screen.width = 540;
  screen.height = 960;
  w.Service<UiSystem>().SetScreenSize({540, 960});
  tabletop::content::RegisterScenes(w);
  w.Scenes().LoadScene("Sandbox");
  ArPlatform& ar = ArPlatform::Get(w);
  ar.FollowPath(ArDevicePath::Sweep({0, 0.9f, -0.35f}, kStul, 0.12f, 2.5f, 30));
  for (int i = 0; i < 900; ++i) {
    w.Step(kDt);
    auto* n = tabletop::AR_Nastaveni::instance.Get();
    if (n && n->Trackuji() && i > 300) break;
  }
  ar.SetDevicePose({{0, 0.95f, -0.25f}, Quat::LookRotation(kStul - Vec3{0, 0.95f, -0.25f})});
  w.Step(kDt);
  // As a player does: the objects card that opens once planes are found is closed, then a tap
  // on the table places the floor and the car.
  std::string kroky = "4 tap-room 0 0.45 0.3\n";
  if (SceneObject* zavrit = Najdi(w, "Zavrit"); zavrit && zavrit->ActiveInHierarchy())
    kroky = "1 tap-ui UI/Objekty/Karta/Zavrit\n" + kroky;
  tabletop::ScenarioPlayer hrac(w, tabletop::ParseScenario(kroky).commands);
  for (int i = 1; i <= 64; ++i) {
    hrac.Before(i);
    w.Step(kDt);
  }
  tabletop::AutoManager* car = tabletop::AutoManager::instance.Get();
  SceneObject* floor = Najdi(w, "Podlaha(Clone)");
  if (!car || !floor) return false;
  Vec3 c = floor->GetTransform().Position();

  Random r(7);
  if (SceneObject* enemak = Najdi(w, "Enemak")) {
    if (auto* nicitel = enemak->GetComponent<tabletop::EnemakNicitel>()) {
      w.Destroy(nicitel);
      w.Step(kDt);
    }
    for (int i = 0; i < chasers; ++i) {
      // Alternately at the left and the right end of the floor, 35-45 cm from the car.
      const float strana = i % 2 == 0 ? -1.0f : 1.0f;
      Vec3 p = c + Vec3{strana * r.Range(0.35f, 0.45f), 0.02f, r.Range(-0.25f, 0.25f)};
      w.Instantiate(*enemak, p, Quat::Identity()).SetActive(true);
    }
  } else {
    return false;
  }
  std::vector<SceneObject*> sablony;
  if (SceneObject* root = Najdi(w, "Sablony Objektu"))
    for (int i = 0; i < root->ChildCount(); ++i)
      if (root->Child(i)->Name() != "Enemak") sablony.push_back(root->Child(i));
  if (sablony.empty()) return false;
  if (!Rozmisti(w, sablony, objects, c, r)) return false;
  // As after the player's first push on a control: the car takes input from now on.
  // Held on the controls as the sandbox shows them: the sliders (their value is read every
  // frame) or, with the buttons, the car's input directly.
  car->Aktivni(true);
  car->Vertikal(0.6f);
  car->Horizontal(1.0f);
  if (tabletop::Ovladani* o = tabletop::Ovladani::instance.Get()) {
    if (eng::Slider* s = o->dopredu.Get()) s->SetValueWithoutNotify(0.6f);
    if (eng::Slider* s = o->strany.Get()) s->SetValueWithoutNotify(1.0f);
  }
  return true;
}

}  // namespace bench_sandbox
