// Layout save and load: writing the text of N placed objects, reading and checking it, and a
// whole load (template lookup, copies, group) of N objects.
#include <benchmark/benchmark.h>

#include <string>

#include "ar/AR_Instance.h"
#include "ar/AR_System.h"
#include "game/EngineUlozNacti.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "touch/ObjektTouchCollider.h"

namespace {

using tabletop::EngineUlozNacti;

struct Scena {
  Scena(const Scena&) = delete;
  // bodies: the templates carry a kinematic rigid body.
  explicit Scena(int n, bool bodies = false) {
    tabletop::AR_System::_ar = false;
    eng::Log::SetMinimumLevel(eng::LogLevel::Warning);  // one line per load otherwise
    eng::SceneObject& podlaha = world.CreateObject("Podlaha");
    podlaha.SetTag("Podlaha");
    podlaha.AddComponent<eng::BoxCollider>().SetSize({10, 0.1f, 10});
    eng::SceneObject& p = world.CreateObject("Placer");
    p.SetActive(false);
    auto& placer = p.AddComponent<tabletop::AR_Instance>();
    placer.objekt.resize(1);
    for (const char* name : {"Krabice", "Valec", "Rampa"}) {
      eng::SceneObject& s = world.CreateObject(name);
      s.SetActive(false);
      s.AddComponent<eng::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
      s.AddComponent<tabletop::ObjektTouchCollider>();
      if (bodies) s.AddComponent<eng::Rigidbody>().SetKinematic(true);
      placer.objekt[0].objekt.push_back(&s.GetTransform());
    }
    p.SetActive(true);
    for (int i = 0; i < n; ++i) {
      eng::SceneObject& s = placer.objekt[0].objekt[static_cast<size_t>(i % 3)]->Owner();
      eng::Vec3 pozice{0.1f * static_cast<float>(i % 40), 0.01f * static_cast<float>(i),
                       0.1f * static_cast<float>(i / 40)};
      eng::SceneObject& kopie = world.Instantiate(s, pozice, eng::Quat::Euler(0, 7.0f * static_cast<float>(i), 0));
      kopie.SetActive(true);
    }
    uloz = &world.CreateObject("EngineUlozNacti").AddComponent<EngineUlozNacti>();
    world.Step(1.0f / 60);
  }
  eng::World world;
  EngineUlozNacti* uloz = nullptr;
};

void BM_SaveText(benchmark::State& state) {
  Scena s(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(s.uloz->VytvorText("Bench"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveText)->Arg(10)->Arg(200)->Arg(1000);

void BM_ReadText(benchmark::State& state) {
  Scena s(static_cast<int>(state.range(0)));
  std::string text = s.uloz->VytvorText("Bench");
  for (auto _ : state) benchmark::DoNotOptimize(EngineUlozNacti::PrectiRadky(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadText)->Arg(10)->Arg(200)->Arg(1000);

// Save, then load the slot back (replacing the objects) and carry out the frame.
void BM_LoadSlot(benchmark::State& state) {
  Scena s(static_cast<int>(state.range(0)));
  s.uloz->Uloz("Save_1", "Bench");
  for (auto _ : state) {
    s.uloz->Nacti("Save_1");
    s.world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSlot)->Arg(10)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same with a kinematic rigid body on every object (one that is carried, not pushed):
// the cost per object should stay flat.
void BM_LoadSlotBodies(benchmark::State& state) {
  Scena s(static_cast<int>(state.range(0)), true);
  s.uloz->Uloz("Save_1", "Bench");
  for (auto _ : state) {
    s.uloz->Nacti("Save_1");
    s.world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSlotBodies)->Arg(200)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
