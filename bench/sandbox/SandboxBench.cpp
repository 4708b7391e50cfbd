// The sandbox scene as a player fills it: the car driving, 20 chasers hunting it and 100
// placed objects on the floor, with the HUD, stepped headless at 60 frames a second.
// The chasers start at the two far ends of the floor, away from the car, and hunt it as in
// the game, but their wrecker is taken off the template: the car drives through every timed
// frame (a run where it is gone anyway is reported as an error, not a figure).
// BM_SandboxFrame splits the frame into the libraries' share (the physics library's step, the
// crowd step, the mixer) and the engine's own; BM_SandboxGrowth steps the same scene with
// 0 to 400 objects and 0 to 80 chasers and prints the cost per added object and chaser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "ar/AR_Nastaveni.h"
#include "app/Scenario.h"
#include "content/Content.h"
#include "game/AutoManager.h"
#include "game/EnemakNicitel.h"
#include "game/Ovladani.h"
#include "platform/ar/ArPlatform.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Core.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;
const Vec3 kStul{0, 0.45f, 0.3f};

SceneObject* Najdi(World& w, const std::string& name) {
  for (SceneObject* o : w.AllObjects())
    if (o->Name() == name) return o;
  return nullptr;
}

// Builds the filled sandbox; false when a step did not happen (the figure would be wrong).
bool Napln(World& w, int chasers, int objects) {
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
  for (int i = 0; i < objects; ++i) {
    // Ten by ten on the floor; beyond 100 the next hundred is dropped from 8 cm higher.
    const int k = i % 100, vrstva = i / 100;
    Vec3 p = c + Vec3{-0.45f + 0.09f * static_cast<float>(k % 10), 0.01f + 0.08f * static_cast<float>(vrstva),
                      -0.25f + 0.05f * static_cast<float>(k / 10)};
    w.Instantiate(*sablony[static_cast<size_t>(i) % sablony.size()], p, Quat::Euler(0, r.Range(0.0f, 360.0f), 0))
        .SetActive(true);
  }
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

struct Mereni {
  std::vector<double> ms;  // each timed frame, sorted
  int autoSnimku = 0;      // timed frames that began with the car in the scene
  double celkemS = 0, bulletS = 0, davS = 0, mixS = 0;
  double Median() const { return ms[ms.size() / 2]; }
};

// Steps `frames` timed frames; the libraries' time is read from their totals around them.
Mereni Zmer(World& w, int frames) {
  Mereni m;
  m.ms.reserve(static_cast<size_t>(frames));
  PhysicsWorld& fyzika = PhysicsWorld::Of(w);
  NavSystem& nav = w.Service<NavSystem>();
  AudioMixer& mix = w.Service<AudioMixer>();
  const double b0 = fyzika.LibraryStepTime().Seconds(), d0 = nav.CrowdStepTime().Seconds(),
               m0 = mix.MixTime().Seconds();
  for (int i = 0; i < frames; ++i) {
    if (tabletop::AutoManager::instance.Get() != nullptr) ++m.autoSnimku;
    auto t0 = std::chrono::steady_clock::now();
    w.Step(kDt);
    m.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  for (double x : m.ms) m.celkemS += x / 1000.0;
  m.bulletS = fyzika.LibraryStepTime().Seconds() - b0;
  m.davS = nav.CrowdStepTime().Seconds() - d0;
  m.mixS = mix.MixTime().Seconds() - m0;
  std::sort(m.ms.begin(), m.ms.end());
  return m;
}

constexpr int kSnimku = 1000;

}  // namespace

static void BM_SandboxFrame(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  World w(1);
  if (!Napln(w, 20, 100)) {
    state.SkipWithError("the sandbox could not be filled (tracking, car or templates missing)");
    return;
  }
  Mereni m;
  for (auto _ : state) m = Zmer(w, kSnimku);
  if (m.autoSnimku != kSnimku) {
    state.SkipWithError("the car was gone inside the timed frames: the figure would not be a driving car");
    return;
  }
  state.counters["median_ms"] = m.Median();
  state.counters["p95_ms"] = m.ms[m.ms.size() * 95 / 100];
  state.counters["bullet"] = m.bulletS / m.celkemS;
  state.counters["crowd"] = m.davS / m.celkemS;
  state.counters["mixer"] = m.mixS / m.celkemS;
  // Everything outside the libraries' steps, as a share of the whole frame time.
  state.counters["engine"] = 1.0 - (m.bulletS + m.davS + m.mixS) / m.celkemS;
  state.counters["objects"] = static_cast<double>(w.AllObjects().size());
  state.counters["components"] = w.ComponentCount();
}
BENCHMARK(BM_SandboxFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Growth with placed objects and chasers. us_per_object: the added cost of one placed object
// over the run with none (same chasers); us_per_chaser: of one chaser over the run with none
// (same objects). Flat columns mean linear growth.
static void BM_SandboxGrowth(benchmark::State& state) {
  static std::map<std::pair<int, int>, double> medians;  // (objects, chasers) -> ms
  Log::SetMinimumLevel(LogLevel::Error);
  const int objects = static_cast<int>(state.range(0)), chasers = static_cast<int>(state.range(1));
  World w(1);
  if (!Napln(w, chasers, objects)) {
    state.SkipWithError("the sandbox could not be filled (tracking, car or templates missing)");
    return;
  }
  Mereni m;
  for (auto _ : state) m = Zmer(w, kSnimku);
  medians[{objects, chasers}] = m.Median();
  state.counters["objects"] = objects;
  state.counters["chasers"] = chasers;
  state.counters["median_ms"] = m.Median();
  state.counters["car_frames"] = m.autoSnimku;
  if (objects > 0 && medians.count({0, chasers}))
    state.counters["us_per_object"] = (m.Median() - medians[{0, chasers}]) * 1000.0 / objects;
  if (chasers > 0 && medians.count({objects, 0}))
    state.counters["us_per_chaser"] = (m.Median() - medians[{objects, 0}]) * 1000.0 / chasers;
}
BENCHMARK(BM_SandboxGrowth)
    ->ArgsProduct({{0, 100, 200, 400}, {0, 20, 40, 80}})
    ->ArgNames({"objects", "chasers"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
