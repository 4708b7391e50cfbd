// What pictures of objects cost the frame that draws them (platform/render/Thumbnails.h): N
// pictures of 128 x 128 (drawn at 256 x 256 and averaged down) of a two-part object, plus the
// frame itself (an empty scene at 540 x 960). N = 0 is the frame alone; the sandbox asks for 13
// pictures once, on its first rendered frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRenderer.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/Thumbnails.h"
#include "platform/window/Offscreen.h"

namespace {

void BM_ThumbnailsInOneFrame(benchmark::State& state) {
  eng::OffscreenRenderer* renderer = bench::SharedRenderer(state);
  if (renderer == nullptr) return;
  eng::World world(1);
  eng::Screen& screen = world.Service<eng::Screen>();
  screen.width = 540;
  screen.height = 960;
  eng::Thumbnails& thumbnails = world.Service<eng::Thumbnails>();
  eng::ThumbnailRequest r;
  r.items.push_back({eng::Mesh::Builtin(eng::PrimitiveType::Cube), nullptr, eng::Mat4::Scale({0.2f, 0.1f, 0.3f})});
  r.items.push_back({eng::Mesh::Builtin(eng::PrimitiveType::Sphere), nullptr,
                     eng::Mat4::Translate({0, 0.1f, 0}) * eng::Mat4::Scale({0.1f, 0.1f, 0.1f})});
  world.Step(1.0f / 60.0f);
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      r.target = std::make_shared<eng::Texture>(128, 128, eng::Color::Clear());
      thumbnails.Request(r);
    }
    int w = 0, h = 0;
    std::vector<uint8_t> px = renderer->Render(world, w, h);
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(BM_ThumbnailsInOneFrame)->Arg(0)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond);

}  // namespace
