// The toy car on a table, headless: the tuning figures (top speed, 0 to top speed, turning
// circle, stopping distance, rest jitter) as counters, and the cost of simulating cars.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/VolbaAuta.h"
#include "game/AutoManager.h"
#include "game/AutoSablona.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using tabletop::AutoLadeni;
using tabletop::AutoManager;

constexpr float kDt = 0.02f;

// A floor with its top at y = 0 and one car copied from the template onto it.
struct Stul {
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>(1);
  AutoManager* car = nullptr;

  // The floor's size matters: the physics' ray hits on a box face get less exact as the box
  // grows (see the report), so the rest figures use a room-sized floor.
  explicit Stul(const AutoLadeni& l = {}, int aut = 1, float podlaha = 30, float startZ = -12) {
    eng::SceneObject& floor = world->CreateObject("Podlaha");
    floor.AddComponent<eng::BoxCollider>().SetSize({podlaha, 1, podlaha});
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    eng::SceneObject& sablona = tabletop::VytvorAuto(*world, l);
    for (int i = 0; i < aut; ++i) {
      eng::SceneObject& c =
          world->Instantiate(sablona, {0.5f * static_cast<float>(i), 0.01f, startZ}, eng::Quat::Identity());
      c.SetActive(true);
      car = c.GetComponent<AutoManager>();
    }
    Step(1.0f);  // settle
  }
  void Step(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world->Step(kDt);
  }
  float Speed() const { return car->komponenty.rigidBody->Velocity().Magnitude(); }
  eng::Vec3 Pos() const { return car->GetTransform().Position(); }
};

struct Figures {
  float topSpeed = 0, time90 = 0, dist2s = 0, stopDistance = 0, stopTime = 0, circle = 0, circleSlow = 0, minUp = 1,
        restJitter = 0, reverseSpeed = 0, restDrift10 = 0, parkedDrift10 = 0, restWorstSpeed = 0, turboSpeed = 0;
};

Figures Measure(const AutoLadeni& l) {
  Figures f;
  {
    Stul s(l, 1, 6, 0);
    // At rest: the largest drift over two seconds.
    eng::Vec3 p0 = s.Pos();
    for (int i = 0; i < 100; ++i) {
      s.Step(kDt);
      f.restJitter = std::max(f.restJitter, eng::Vec3::Distance(s.Pos(), p0));
    }
    // Free-rolling and then braked at rest: the drift over ten seconds each.
    p0 = s.Pos();
    for (int i = 0; i < 500; ++i) {
      s.Step(kDt);
      f.restWorstSpeed = std::max(f.restWorstSpeed, s.Speed());
    }
    f.restDrift10 = eng::Vec3::Distance(s.Pos(), p0);
    s.car->Brzda(true);
    s.Step(1);
    p0 = s.Pos();
    s.Step(10);
    f.parkedDrift10 = eng::Vec3::Distance(s.Pos(), p0);
  }
  {
    Stul s(l);
    // Full throttle: speed over time.
    s.car->Vertikal(1);
    eng::Vec3 start = s.Pos();
    float speeds[250];
    for (int i = 0; i < 250; ++i) {
      s.Step(kDt);
      speeds[i] = s.Speed();
      if (i == 99) f.dist2s = eng::Vec3::Distance(s.Pos(), start);
    }
    f.topSpeed = *std::max_element(speeds, speeds + 250);
    for (int i = 0; i < 250; ++i)
      if (speeds[i] >= 0.9f * f.topSpeed) {
        f.time90 = static_cast<float>(i + 1) * kDt;
        break;
      }
    // A boost at top speed.
    s.car->Turbo();
    s.Step(1.2f);
    f.turboSpeed = s.Speed();
    s.Step(3);
    // Brake from top speed.
    s.car->Vertikal(0);
    s.car->Brzda(true);
    eng::Vec3 b = s.Pos();
    for (int i = 0; i < 500; ++i) {
      s.Step(kDt);
      if (s.Speed() < 0.01f) {
        f.stopTime = static_cast<float>(i + 1) * kDt;
        break;
      }
    }
    f.stopDistance = eng::Vec3::Distance(s.Pos(), b);
    s.car->Brzda(false);
    s.car->Vertikal(-1);
    s.Step(4);
    f.reverseSpeed = s.Speed();
  }
  for (float plyn : {1.0f, 0.5f}) {
    Stul s(l, 1, 10, 0);
    s.car->Vertikal(plyn);
    s.car->Horizontal(1);
    eng::Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (int i = 0; i < 600; ++i) {
      s.Step(kDt);
      if (i > 300) {
        lo = eng::Vec3::Min(lo, s.Pos());
        hi = eng::Vec3::Max(hi, s.Pos());
      }
      f.minUp = std::min(f.minUp, s.car->GetTransform().Up().y);
    }
    (plyn == 1.0f ? f.circle : f.circleSlow) = std::max(hi.x - lo.x, hi.z - lo.z);
  }
  return f;
}

// The figures of a tuning; range(0) 0 = the racer (the tuned car), 1 = the menu's buggy.
void BM_AutoLadeni(benchmark::State& state) {
  const AutoLadeni ladeni = state.range(0) == 1 ? tabletop::content::LadeniBuginy() : AutoLadeni{};
  Figures f;
  for (auto _ : state) f = Measure(ladeni);
  state.counters["topSpeed_mps"] = f.topSpeed;
  state.counters["to90pct_s"] = f.time90;
  state.counters["dist2s_m"] = f.dist2s;
  state.counters["stopDist_m"] = f.stopDistance;
  state.counters["stopTime_s"] = f.stopTime;
  state.counters["circleFull_m"] = f.circle;
  state.counters["circleHalf_m"] = f.circleSlow;
  state.counters["minUpY"] = f.minUp;
  state.counters["restJitter_mm"] = f.restJitter * 1000;
  state.counters["reverse_mps"] = f.reverseSpeed;
  state.counters["restDrift10s_mm"] = f.restDrift10 * 1000;
  state.counters["restWorstSpeed_mmps"] = f.restWorstSpeed * 1000;
  state.counters["parkedDrift10s_mm"] = f.parkedDrift10 * 1000;
  state.counters["turboSpeed_mps"] = f.turboSpeed;
}
BENCHMARK(BM_AutoLadeni)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame (one fixed step) of driving cars: input, wheel commands, suspension, physics.
void BM_JizdaSnimek(benchmark::State& state) {
  Stul s(AutoLadeni{}, static_cast<int>(state.range(0)));
  for (AutoManager* am : s.world->FindObjectsOfType<AutoManager>()) {
    am->Vertikal(1);
    am->Horizontal(0.5f);
  }
  for (auto _ : state) s.world->Step(kDt);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JizdaSnimek)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
