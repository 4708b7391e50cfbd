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

// Lookups by tag and by type among 10,000 objects: 10 tagged "Player", 10 with a Sleeper, the
// rest Spinners and Linked. One iteration is the five lookups a per-frame observer makes
// (two tag lookups, two type lists, one first-of-type).
static void BM_FindByTagAndType(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SceneObject& o = world.CreateObject("o");
    if (i % (n / 10) == n / 20) {
      o.SetTag("Player");
      o.AddComponent<Sleeper>();
    } else if (i % 2 == 0) {
      o.AddComponent<Spinner>();
    } else {
      o.AddComponent<Linked>();
    }
  }
  world.Step(1.0f / 60);
  size_t found = 0;
  for (auto _ : state) {
    found += world.FindWithTag("Player") != nullptr;
    found += world.FindObjectsWithTag("Player").size();
    found += world.FindObjectsOfType<Sleeper>().size();
    found += world.FindObjectsOfType<Linked>().size();
    found += world.FindObjectOfType<Sleeper>() != nullptr;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_FindByTagAndType)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same world with objects created and destroyed every frame: what keeping the index up
// to date costs in the frame (100 objects with a tag and a component come and go per frame).
static void BM_CreateDestroyWithIndex(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateObject("o").AddComponent<Spinner>();
  world.Step(1.0f / 60);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      SceneObject& o = world.CreateObject("tmp");
      o.SetTag("Player");
      o.AddComponent<Linked>();
      world.Destroy(&o);
    }
    world.Step(1.0f / 60);
  }
}
BENCHMARK(BM_CreateDestroyWithIndex)->Arg(10000)->Unit(benchmark::kMicrosecond);
