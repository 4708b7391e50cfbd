// Frame cost of the GL renderer offscreen (software GL under a virtual display when there is
// no display): the shipped room as the camera feed, its planes, N lit boxes and a UI text.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchRenderer.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/window/Offscreen.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
  eng::OffscreenRenderer* renderer = bench::SharedRenderer(state);
  if (renderer == nullptr) return;
  eng::World world(1);
  eng::Screen& screen = world.Service<eng::Screen>();
  screen.width = 540;
  screen.height = 960;
  eng::ArPlatform& ar = eng::ArPlatform::Get(world);
  eng::ArRoomResult room = eng::LoadRoom(eng::kDefaultRoomName, TT_DATA_DIR);
  if (room) ar.SetRoom(*room.room);
  eng::ArRig::Create(world);
  world.CreateObject("Session").AddComponent<eng::ArSession>();
  auto& sun = world.CreateObject("Sun").AddComponent<eng::Light>();
  sun.GetTransform().SetRotation(eng::Quat::Euler(60, 30, 0));
  sun.shadows = eng::LightShadows::Soft;
  for (int i = 0; i < state.range(0); ++i) {
    eng::SceneObject& box = eng::CreatePrimitive(world, i % 2 ? eng::PrimitiveType::Cube : eng::PrimitiveType::Sphere);
    box.GetTransform().SetPosition(
        {-0.6f + 0.12f * static_cast<float>(i % 10), 0.05f, 0.2f + 0.12f * static_cast<float>(i / 10)});
    box.GetTransform().SetLocalScale({0.08f, 0.08f, 0.08f});
  }
  // Look around so that planes appear.
  eng::ArPose start = ar.DevicePose();
  for (int i = 0; i < 240; ++i) {
    ar.SetDevicePose({start.position, eng::Quat::Euler(30, 35.0f * std::sin(static_cast<float>(i) * 0.03f), 0)});
    world.Step(1.0f / 30.0f);
  }
  for (auto _ : state) {
    int w = 0, h = 0;
    std::vector<uint8_t> px = renderer->Render(world, w, h);
    benchmark::DoNotOptimize(px.data());
  }
  state.counters["planes"] = renderer->Renderer().Stats().planes;
  state.counters["drawn"] = renderer->Renderer().Stats().drawnRenderers;
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
