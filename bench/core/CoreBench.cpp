// Frame cost of the engine core: component updates, routine resumption, template copies.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"

using namespace eng;

namespace {

class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += GetWorld().GetTime().deltaTime * 90.0f; }
};

class Sleeper : public Component {
 public:
  int wakes = 0;
  Routine Loop(float seconds) {
    for (;;) {
      co_await WaitSeconds{seconds};
      ++wakes;
    }
  }
};

class Linked : public Component {
 public:
  Ref<SceneObject> next;
  Ref<Linked> peer;
  float setting = 1;
};

}  // namespace

static void BM_UpdateComponents(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateObject("o").AddComponent<Spinner>();
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every routine waits one frame's worth of seconds, so all of them resume every frame.
static void BM_ResumeRoutinesOnSeconds(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  auto& o = world.CreateObject("sleepers");
  auto& s = o.AddComponent<Sleeper>();
  for (int i = 0; i < n; ++i) s.StartRoutine(s.Loop(1.0f / 120));
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["wakes/frame"] = static_cast<double>(s.wakes) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_ResumeRoutinesOnSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_CopyTemplate50(benchmark::State& state) {
  World world;
  auto& root = world.CreateObject("template");
  root.SetActive(false);
  SceneObject* parent = &root;
  std::vector<SceneObject*> all{&root};
  for (int i = 1; i < 50; ++i) {
    SceneObject& child = world.CreateObject("part" + std::to_string(i), i % 5 == 0 ? &root : parent);
    all.push_back(&child);
    parent = &child;
  }
  for (size_t i = 0; i < all.size(); ++i) {
    auto& l = all[i]->AddComponent<Linked>();
    l.next = Ref<SceneObject>(all[(i + 1) % all.size()]);
  }
  for (auto _ : state) {
    SceneObject& copy = world.Instantiate(root);
    benchmark::DoNotOptimize(&copy);
    world.DestroyImmediate(&copy);
  }
}
BENCHMARK(BM_CopyTemplate50)->Unit(benchmark::kMicrosecond);
