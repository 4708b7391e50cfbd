// Costs of the simulated AR platform: plane discovery per frame while the device sweeps the
// shipped room (the discovery alone, and a whole world frame with the rig's managers), and a
// raycast against 20 tracked planes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/ar/ArDiscovery.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {

using namespace eng;

// A failed load prints the loader's message and aborts, so the room is only dereferenced after
// success and no figure can come from a missing room.
ArRoom ShippedRoom() {
  ArRoomResult r = LoadRoom(kDefaultRoomName, TT_DATA_DIR);
  if (!r) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    std::abort();
  }
  return std::move(*r.room);
}

// A person in the middle of the room turning to look all around it, every 12 seconds.
ArDevicePath RoomSweep() {
  // 49 keys, 0.25 s apart, span 48 * 0.25 = 12 s, and 48 * 7.5 = 360 degrees of yaw, so the
  // heading at the last key meets the first when the path loops. Pitch swings between 10 and 40
  // degrees.
  ArDevicePath path;
  for (int i = 0; i <= 48; ++i) {
    float t = static_cast<float>(i) * 0.25f;
    float yaw = static_cast<float>(i) * 7.5f;
    float pitch = 25.0f + 15.0f * std::sin(static_cast<float>(i) * 0.7f);
    path.Add(t, {0.3f * std::sin(t), 1.4f, -0.5f + 0.3f * std::cos(t)}, Vec3(pitch, yaw, 0));
  }
  path.loop = true;
  return path;
}

void BM_DiscoveryPerFrame(benchmark::State& state) {
  ArRoom room = ShippedRoom();
  ArDiscovery discovery(1);
  // Handed over by address, so room is declared before discovery and outlives it.
  discovery.SetRoom(&room);
  ArDevicePath path = RoomSweep();
  double t = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    t += 1.0 / 60.0;
    ArDiscovery::View view{path.Evaluate(t), 60.0f, 16.0f / 9.0f};
    benchmark::DoNotOptimize(discovery.Update(view, true));
    ++frames;
    // Start afresh every two sweeps, so the figure covers growing planes, not a finished map.
    if (frames % 1440 == 0) discovery.Reset(1);
  }
  // The divisor counts frames since the last Reset and takes the scan count as restarting there
  // too: after 3000 frames it is 3000 - 2880 = 120. An exact multiple of 1440 would give zero,
  // hence the 1440 in its place.
  state.counters["scans/frame"] =
      static_cast<double>(discovery.ScanCount()) / static_cast<double>(frames % 1440 == 0 ? 1440 : frames % 1440);
  state.counters["planes"] = static_cast<double>(discovery.Planes().size());
}
BENCHMARK(BM_DiscoveryPerFrame);

// A world ready to measure: the screen size and room are set before the rig and session exist,
// then frames run until the session tracks. 1600 x 900 gives the same 16:9 view as the discovery
// benchmark.
struct ArWorld {
  World world{1};
  ArRig* rig = nullptr;
  explicit ArWorld(ArRoom room) {
    Screen& screen = world.Service<Screen>();
    screen.width = 1600;
    screen.height = 900;
    ArPlatform& p = ArPlatform::Get(world);
    p.SetRoom(std::move(room));
    rig = &ArRig::Create(world);
    world.CreateObject("AR Session").AddComponent<ArSession>();
    // Gives up after 120 frames (2 s), so the constructor can return without tracking.
    for (int i = 0; i < 120 && p.SessionState() != ArSessionState::SessionTracking; ++i) world.Step(1.0f / 60.0f);
  }
};

void BM_WorldFramePerFrame(benchmark::State& state) {
  ArWorld w(ShippedRoom());
  ArPlatform& p = ArPlatform::Get(w.world);
  p.FollowPath(RoomSweep());
  // A total over the whole run, not a rate per frame, so it grows with the iteration count.
  int events = 0;
  w.rig->GetComponent<ArPlaneManager>()->planesChanged.AddListener([&](const ArPlanesChangedEventArgs&) { ++events; });
  for (auto _ : state) w.world.Step(1.0f / 60.0f);
  state.counters["planes"] = static_cast<double>(w.rig->GetComponent<ArPlaneManager>()->TrackableCount());
  state.counters["planeEvents"] = events;
}
BENCHMARK(BM_WorldFramePerFrame);

// Twenty 0.5 m squares at different heights in a 5 x 4 grid: twenty separate planes.
ArRoom TwentyTables() {
  ArRoom room;
  room.name = "twenty";
  for (int i = 0; i < 20; ++i) {
    // Centres the grid on the origin with 0.3 m gaps between squares. For i = 7: x = 2 * 0.8 - 1.6
    // = 0, z = 1 * 0.8 - 1.2 = -0.4, y = 0.3 + 0.35 = 0.65.
    float x = static_cast<float>(i % 5) * 0.8f - 1.6f, z = static_cast<float>(i / 5) * 0.8f - 1.2f;
    float y = 0.3f + 0.05f * static_cast<float>(i);
    ArSurface s;
    s.name = "table" + std::to_string(i);
    s.vertices = {
        {x - 0.25f, y, z - 0.25f}, {x - 0.25f, y, z + 0.25f}, {x + 0.25f, y, z + 0.25f}, {x + 0.25f, y, z - 0.25f}};
    s.features = 1.0f;
    room.surfaces.push_back(s);
  }
  room.Finish();
  return room;
}

void BM_Raycast20Planes(benchmark::State& state) {
  ArWorld w(TwentyTables());
  ArPlatform& p = ArPlatform::Get(w.world);
  ArDevicePath path;
  for (int i = 0; i <= 40; ++i) {
    float a = static_cast<float>(i) * 0.4f;
    path.AddLookAt(static_cast<float>(i) * 0.5f, {0, 3.0f, -0.2f},
                   {2.0f * std::sin(a), 0.8f, 1.6f * std::cos(a * 0.7f)});
  }
  p.FollowPath(path);
  ArPlaneManager& planes = *w.rig->GetComponent<ArPlaneManager>();
  // At most 1200 frames, 20 s, which is the length of the path above (40 * 0.5 s); it stops early
  // once all the tables are tracked.
  for (int i = 0; i < 60 * 20 && planes.TrackableCount() < 20; ++i) w.world.Step(1.0f / 60.0f);
  if (planes.TrackableCount() < 20) {
    state.SkipWithError("fewer than 20 planes discovered");
    return;
  }
  ArRaycastManager& raycasts = *w.rig->GetComponent<ArRaycastManager>();
  std::vector<ArRaycastHit> hits;
  // x = 0 and z = 0.4 is the centre of table 12 (column 2, row 2), whose top is at y = 0.9.
  Ray down({0.0f, 5.0f, 0.4f}, Vec3::Down());  // through the middle of one table
  int64_t hitCount = 0;
  for (auto _ : state) {
    raycasts.Raycast(down, hits, static_cast<TrackableType>(state.range(0)));
    hitCount += static_cast<int64_t>(hits.size());
  }
  state.counters["planes"] = planes.TrackableCount();
  state.counters["hits/ray"] = static_cast<double>(hitCount) / static_cast<double>(state.iterations());
}
// Benchmark arguments are integers, so the trackable type travels as an int and is cast back in
// the loop.
BENCHMARK(BM_Raycast20Planes)
    ->Arg(static_cast<int>(TrackableType::PlaneWithinPolygon))
    ->Arg(static_cast<int>(TrackableType::PlaneWithinInfinity));

}  // namespace
