// The push-out of a placed object left inside another: the search for the nearest free spot
// (rings of 1 cm out to 50 cm, each spot a contact test of every collider of the object) on a
// 1.0 x 0.6 m floor with its rim and a field of boxes. It runs once when the finger lifts, so
// what matters is that one search stays well inside a frame. Cases: a box a little inside its
// neighbour (found on an early ring), deep inside (found further out), and a 28-segment loop
// (28 colliders per spot) on a floor so full of boxes that no spot within reach is free (the
// whole search, the worst case). moved_cm is how far the object went: it stops where it
// reaches in by no more than the 2 mm that count as touching.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchPanel.h"
#include "touch/ObjektTouchVytlaceni.h"

namespace {

using namespace eng;
using tabletop::ObjektTouchPanel;
using tabletop::ObjektTouchVytlaceni;

constexpr int kPodlaha = 8, kObjekty = 9;

SceneObject& Box(World& w, const std::string& name, Vec3 center, Vec3 size, int layer, SceneObject* parent = nullptr) {
  SceneObject& o = w.CreateObject(name, parent);
  o.SetLayer(layer);
  o.GetTransform().SetLocalPosition(center);
  o.AddComponent<BoxCollider>().SetSize(size);
  return o;
}

struct Scena {
  World w;
  ObjektTouchVytlaceni* vytlaceni = nullptr;
  SceneObject* objekt = nullptr;

  // segmenty 0: the object is a 6 cm box; else a ring of that many thin boxes (a loop).
  Scena(float hloubka, int segmenty) {
    Box(w, "Podlaha", {0, -0.0075f, 0}, {1.0f, 0.015f, 0.6f}, kPodlaha);
    Box(w, "Okraj Vzadu", {0, 0.015f, 0.29f}, {1.0f, 0.03f, 0.02f}, kPodlaha);
    Box(w, "Okraj Vpredu", {0, 0.015f, -0.29f}, {1.0f, 0.03f, 0.02f}, kPodlaha);
    Box(w, "Okraj Vlevo", {-0.49f, 0.015f, 0}, {0.02f, 0.03f, 0.56f}, kPodlaha);
    Box(w, "Okraj Vpravo", {0.49f, 0.015f, 0}, {0.02f, 0.03f, 0.56f}, kPodlaha);
    // A field of 6 cm blocks, 12 cm apart; the object is put into the middle one.
    for (int i = -3; i <= 3; ++i)
      for (int j = -1; j <= 1; ++j)
        Box(w, "Blok", {0.12f * static_cast<float>(i), 0.03f, 0.12f * static_cast<float>(j)}, {0.06f, 0.06f, 0.06f},
            kObjekty);
    objekt = &w.CreateObject("Objekt");
    if (segmenty == 0) {
      Box(w, "Telo", {0, 0.03f, 0}, {0.06f, 0.06f, 0.06f}, kObjekty, objekt);
    } else {
      for (int s = 0; s < segmenty; ++s) {
        float u = 6.2831853f * static_cast<float>(s) / static_cast<float>(segmenty);
        SceneObject& seg = Box(w, "Segment", {0, 0.18f - 0.18f * std::cos(u), 0.18f * std::sin(u)},
                               {0.17f, 0.006f, 0.045f}, kObjekty, objekt);
        seg.GetTransform().SetLocalRotation(Quat::Euler(-u * 57.29578f, 0, 0));
      }
    }
    objekt->GetTransform().SetPosition({hloubka, 0, 0});
    SceneObject& panelObjekt = w.CreateObject("Panel");
    ObjektTouchPanel& panel = panelObjekt.AddComponent<ObjektTouchPanel>();
    panel.posun.vrstva = layers::Bit(kPodlaha);
    vytlaceni = &panelObjekt.AddComponent<ObjektTouchVytlaceni>();
    vytlaceni->prekazky = layers::Bit(kPodlaha) | layers::Bit(kObjekty);
    PhysicsWorld::Of(w).Sync();
  }
};

void Vytlac(benchmark::State& state, float hloubka, int segmenty) {
  Scena s(hloubka, segmenty);
  Transform& t = s.objekt->GetTransform();
  const Vec3 start = t.Position();
  float posun = 0;
  for (auto _ : state) {
    t.SetPosition(start);
    bool pohnuto = s.vytlaceni->Vytlac(t);
    posun = Vec3::Distance(t.Position(), start);
    benchmark::DoNotOptimize(pohnuto);
  }
  state.counters["moved_cm"] = posun * 100;
}

// Overlapping the middle block by 1 cm, by 5 cm (nearly centred on it), and the loop.
void BM_Vytlaceni_Melko(benchmark::State& state) { Vytlac(state, 0.05f, 0); }
void BM_Vytlaceni_Hluboko(benchmark::State& state) { Vytlac(state, 0.01f, 0); }
void BM_Vytlaceni_Smycka(benchmark::State& state) { Vytlac(state, 0.0f, 28); }
// Nothing in the way: the test a resting object costs.
void BM_Vytlaceni_Volno(benchmark::State& state) { Vytlac(state, 0.06f, 0); }

BENCHMARK(BM_Vytlaceni_Melko)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vytlaceni_Hluboko)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vytlaceni_Smycka)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vytlaceni_Volno)->Unit(benchmark::kMicrosecond);

}  // namespace
