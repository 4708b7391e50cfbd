// Frame cost of the GL renderer on frames of the scripted demo, as `tabletop run --demo`
// reaches them (the same world, stepped by the headless runner), at 540 x 960 with a fixed
// number of render threads (BenchRenderer.h). The first argument is the demo's frame, the
// second the quality level applied to that frame (-1: the level the demo plays at), the third
// whether the phone moves between the timed frames.
// A timed iteration is one Render and the wait until the GL has drawn it (no read-back: the
// window shows the picture instead). The counters give the frame's GL calls and, from extra
// frames drawn with the pass timer on, the milliseconds of each pass. BENCH_FEED_SCALE in the
// environment sets the camera feed's resolution scale (RenderSettings::feedResolutionScale).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "BenchRenderer.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "quality/KvalitaManager.h"
#include "quality/KvalitaObjekt_V2.h"

namespace {

void BM_RenderDemoFrame(benchmark::State& state) {
  eng::OffscreenRenderer* offscreen = bench::SharedRenderer(state);
  if (offscreen == nullptr) return;
  eng::GlRenderer& gl = offscreen->Renderer();
  const int frame = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  const bool moving = state.range(2) != 0;

  std::string pattern = (std::filesystem::temp_directory_path() / "tabletop-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary data directory");
    return;
  }
  tabletop::Options options;
  options.command = "run";
  options.demo = true;
  options.quiet = true;
  options.dataDir = pattern;
  options.frames = frame;
  options.framesGiven = true;
  options.screenshot = "unused.png";
  options.screenshotAt = frame;
  bool reached = false;
  // The runner hands its world over at the frame of the "screenshot": measured there.
  tabletop::FrameCapture measure = [&](eng::World& world, const std::string& path) {
    if (path != options.screenshot) return true;  // the demo's own screenshots: not drawn here
    reached = true;
    if (level >= 0) {
      if (auto* manager = world.FindObjectOfType<tabletop::KvalitaManager>()) manager->NastavGrafiku(level);
      for (tabletop::KvalitaObjekt_V2* o : world.FindObjectsOfType<tabletop::KvalitaObjekt_V2>(true)) o->Proved();
    }
    if (const char* f = std::getenv("BENCH_FEED_SCALE"))
      eng::RenderSettings::Of(world).feedResolutionScale = std::stof(f);
    eng::Screen& screen = world.Service<eng::Screen>();
    if (eng::UiSystem* ui = world.FindService<eng::UiSystem>())
      ui->SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    gl.timePasses = false;
    gl.Render(world, screen.width, screen.height);  // caches filled
    gl.Finish();
    // A phone in a hand: the AR camera turns by a hundredth of a degree each frame, so the
    // camera feed is drawn again every frame (the still phone's feed is kept).
    eng::ArRig* rig = moving ? eng::ArPlatform::Get(world).MainRig() : nullptr;
    eng::Camera* phone = rig != nullptr ? rig->GetCamera() : nullptr;
    const eng::Quat still = phone != nullptr ? phone->GetTransform().Rotation() : eng::Quat::Identity();
    int turn = 0;
    auto sway = [&] {
      if (phone == nullptr) return;
      const float degrees = (++turn % 2 == 0 ? 0.01f : -0.01f);
      phone->GetTransform().SetRotation(still * eng::Quat::Euler(0, degrees, 0));
    };
    for (auto _ : state) {
      sway();
      gl.Render(world, screen.width, screen.height);
      gl.Finish();
    }
    const eng::RenderStats calls = gl.Stats();
    // The same frame with each pass timed (a wait after each pass: their sum is a little above
    // the untimed frame).
    eng::RenderStats timed;
    const int kTimed = 20;
    gl.timePasses = true;
    for (int i = 0; i < kTimed; ++i) {
      sway();
      gl.Render(world, screen.width, screen.height);
      for (int p = 0; p < eng::kRenderPassCount; ++p)
        timed.passMs[static_cast<size_t>(p)] += gl.Stats().passMs[static_cast<size_t>(p)];
    }
    gl.timePasses = false;
    state.counters["draws"] = calls.drawCalls;
    state.counters["clears"] = calls.clears;
    state.counters["states"] = calls.stateChanges;
    state.counters["uniforms"] = calls.uniformCalls;
    state.counters["drawn"] = calls.drawnRenderers;
    state.counters["ui"] = calls.uiGraphics;
    state.counters["samples"] = eng::QualitySettings::Of(world).EffectiveSamples();
    state.counters["effects"] = calls.postEffects;
    state.counters["feed_draws"] = calls.feedDraws;
    for (int p = 0; p < eng::kRenderPassCount; ++p) {
      const double ms = timed.passMs[static_cast<size_t>(p)] / kTimed;
      if (ms > 0) state.counters[std::string("ms_") + eng::RenderPassName(static_cast<eng::RenderPass>(p))] = ms;
    }
    return true;
  };
  std::ostringstream log;
  tabletop::RunHeadless(options, log, measure);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  if (!reached) state.SkipWithError("the demo did not reach the frame");
}
// 600: the car just placed; 780: driving through the gate; 1370: a ramp moved with its panel
// open; 1760: the chaser released among the gate, ramp and barrel; 1850: the wreck. The third
// argument: 1 turns the phone a little every frame (the feed drawn again each time).
BENCHMARK(BM_RenderDemoFrame)
    ->ArgNames({"frame", "level", "moving"})
    ->Args({600, -1, 0})
    ->Args({780, -1, 0})
    ->Args({1370, -1, 0})
    ->Args({1760, -1, 0})
    ->Args({1850, -1, 0})
    ->Args({1760, 0, 0})
    ->Args({1760, 1, 0})
    ->Args({1760, 2, 0})
    ->Args({1760, 3, 0})
    ->Args({1760, 4, 0})
    ->Args({1760, 5, 0})
    ->Args({1760, 0, 1})
    ->Args({1760, 5, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
