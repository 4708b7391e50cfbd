// Frame cost of the GL renderer at each level of the game's quality table, side by side: the
// "Benchmark" scene's stage (board, blocks and balls with blob shadows, the spark fountain from
// level 3, the lamps as level effects, the post-processing profile of the level) at 540 x 960,
// offscreen (software GL under a virtual display when there is no display). The second argument
// is the resolution step (0 full, -2 = render scale 0.7); MSAA is the player's choice, 1 sample.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRenderer.h"
#include "content/KvalitaObsah.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Screen.h"
#include "platform/window/Offscreen.h"
#include "quality/KvalitaManager.h"
#include "quality/KvalitaObjekt_V2.h"
#include "quality/KvalitaSystem.h"
#include "quality/KvalitaSystemBenchmark.h"

namespace {

void BM_RenderQualityLevel(benchmark::State& state) {
  eng::OffscreenRenderer* renderer = bench::SharedRenderer(state);
  if (renderer == nullptr) return;
  eng::Log::Sink previous = eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  {
    eng::World world(1);
    eng::Screen& screen = world.Service<eng::Screen>();
    screen.width = 540;
    screen.height = 960;
    tabletop::KvalitaSystem* ks = nullptr;
    {
      eng::World::Batch batch(world);
      tabletop::content::PridejKvalitaSystem(world, world.CreateObject("SYSTEM"));
      tabletop::content::BuildBenchmark(world);
    }
    ks = tabletop::KvalitaSystem::instance.Get();
    // The stage only: the measuring component of the scene stays out of it.
    world.FindObjectOfType<tabletop::KvalitaSystemBenchmark>()->SetEnabled(false);
    ks->Init();
    ks->NastavRozliseni(static_cast<int>(state.range(1)));
    world.FindObjectOfType<tabletop::KvalitaManager>()->NastavGrafiku(static_cast<int>(state.range(0)));
    for (tabletop::KvalitaObjekt_V2* o : world.FindObjectsOfType<tabletop::KvalitaObjekt_V2>(true)) o->Proved();
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);  // the fountain fills
    for (auto _ : state) {
      int w = 0, h = 0;
      std::vector<uint8_t> px = renderer->Render(world, w, h);
      benchmark::DoNotOptimize(px.data());
    }
    const eng::RenderStats& s = renderer->Renderer().Stats();
    state.counters["shadows"] = s.shadows;
    state.counters["particles"] = s.particles;
    state.counters["post"] = s.postEffects;
  }
  eng::Log::SetSink(std::move(previous));
}
BENCHMARK(BM_RenderQualityLevel)
    ->ArgNames({"level", "step"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Args({5, -2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
