// The camera feed's share of a frame at 540 x 960: the shipped room seen from its start pose
// (arg 1) against the same frame with the AR camera's feed switched off (arg 0), nothing else
// in the scene. The difference is what the feed costs.
#include <benchmark/benchmark.h>

#include "BenchRenderer.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/window/Offscreen.h"

namespace {

void BM_CameraFeed(benchmark::State& state) {
  eng::OffscreenRenderer* renderer = bench::SharedRenderer(state);
  if (renderer == nullptr) return;
  eng::World world(1);
  eng::Screen& screen = world.Service<eng::Screen>();
  screen.width = 540;
  screen.height = 960;
  eng::ArPlatform& ar = eng::ArPlatform::Get(world);
  eng::ArRoomResult room = eng::LoadRoom(eng::kDefaultRoomName, TT_DATA_DIR);
  if (room) ar.SetRoom(*room.room);
  eng::ArRig& rig = eng::ArRig::Create(world);
  world.CreateObject("Session").AddComponent<eng::ArSession>();
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
  rig.GetCamera()->showsCameraFeed = state.range(0) != 0;
  int w = 0, h = 0;
  renderer->Render(world, w, h);  // the first frame uploads the room
  for (auto _ : state) {
    std::vector<uint8_t> px = renderer->Render(world, w, h);
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(BM_CameraFeed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
