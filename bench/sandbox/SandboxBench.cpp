// The sandbox scene as a player fills it: the car driving, 20 chasers hunting it and 100
// placed objects on the floor, with the HUD, stepped headless at 60 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ar/AR_Nastaveni.h"
#include "content/Content.h"
#include "game/AutoManager.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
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
  ArRig* rig = ar.MainRig();
  if (!rig || !rig->GetCamera()) return false;
  Vec3 s = rig->GetCamera()->WorldToScreenPoint(rig->SessionToWorldPoint(kStul));
  w.Service<Input>().Source().TouchDown(0, {s.x, s.y});
  w.Step(kDt);
  w.Service<Input>().Source().TouchUp(0, {s.x, s.y});
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  tabletop::AutoManager* car = tabletop::AutoManager::instance.Get();
  SceneObject* floor = Najdi(w, "Podlaha(Clone)");
  if (!car || !floor) return false;
  Vec3 c = floor->GetTransform().Position();

  Random r(7);
  if (SceneObject* enemak = Najdi(w, "Enemak")) {
    for (int i = 0; i < chasers; ++i) {
      Vec3 p = c + Vec3{r.Range(-0.45f, 0.45f), 0.02f, r.Range(-0.25f, 0.25f)};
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
    Vec3 p = c + Vec3{-0.45f + 0.09f * static_cast<float>(i % 10), 0.01f, -0.25f + 0.05f * static_cast<float>(i / 10)};
    w.Instantiate(*sablony[static_cast<size_t>(i) % sablony.size()], p, Quat::Euler(0, r.Range(0.0f, 360.0f), 0))
        .SetActive(true);
  }
  car->Vertikal(0.6f);
  car->Horizontal(0.5f);
  return true;
}

}  // namespace

static void BM_SandboxFrame(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  World w(1);
  if (!Napln(w, 20, 100)) {
    state.SkipWithError("the sandbox could not be filled (tracking, car or templates missing)");
    return;
  }
  std::vector<double> ms;
  ms.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      w.Step(kDt);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["objects"] = static_cast<double>(w.AllObjects().size());
  state.counters["components"] = w.ComponentCount();
}
BENCHMARK(BM_SandboxFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
