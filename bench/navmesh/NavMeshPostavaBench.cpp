// One frame of a table top hunted by first-generation characters: every character walks the
// point set "nearest object tagged Player", re-targeted every 0.25 to 0.4 s, while the player
// marker circles the floor. Measures one World::Step (their routines, the agents' path
// updates and avoidance) for 1, 8 and 32 characters.
#include <benchmark/benchmark.h>

#include <cmath>

#include "navmesh/NavMesh_Manager.h"
#include "navmesh/NavMesh_Postava.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSource.h"
#include "platform/nav/NavSurface.h"

using namespace eng;
using namespace tabletop;

namespace {

struct Stul {
  World world{3};
  SceneObject* hrac = nullptr;
  std::vector<NavAgent*> agenti;

  explicit Stul(int pocet) {
    SceneObject& floor = world.CreateObject("Floor");
    floor.AddComponent<NavSurface>();
    floor.AddComponent<NavSource>().SetBox(Vec3::Zero(), {1, 0.02f, 1});
    hrac = &world.CreateObject("Hrac");
    hrac->SetTag("Player");
    hrac->GetTransform().SetPosition({0.3f, 0.01f, 0});
    NavMesh_Manager* m = nullptr;
    {
      World::Batch batch(world);
      m = &world.CreateObject("Body").AddComponent<NavMesh_Manager>();
      NavMesh_Manager::Body& b = m->trasa.body[0];
      b.vyberPozice = NavMesh_Manager::VyberPozice::Nejblizsi;
      b.poziceTag = "Player";
      b.dalsiBodTyp = NavMesh_Manager::DalsiBodTyp::Cas;
      b.dalsiBod = {0.25f, 0.4f};
      m->trasa.cyklujTrasu = true;
    }
    for (int i = 0; i < pocet; ++i) {
      World::Batch batch(world);
      SceneObject& o = world.CreateObject("Enemak");
      const float u = 6.2831853f * static_cast<float>(i) / static_cast<float>(pocet);
      o.GetTransform().SetPosition({0.4f * std::cos(u), 0.01f, 0.4f * std::sin(u)});
      NavAgent& a = o.AddComponent<NavAgent>();
      a.radius = 0.03f;
      NavMesh_Postava& p = o.AddComponent<NavMesh_Postava>();
      p.agent.navMeshAgent = &a;
      p.manager.manager = m;
      agenti.push_back(&a);
    }
    for (int i = 0; i < 120; ++i) Krok();  // mesh built, hunt under way
  }
  void Krok() {
    const double t = world.GetTime().time;
    hrac->GetTransform().SetPosition(
        {0.35f * static_cast<float>(std::cos(t)), 0.01f, 0.35f * static_cast<float>(std::sin(t))});
    world.Step(1.0f / 60.0f);
  }
};

void BM_HonNaStole(benchmark::State& state) {
  Stul stul(static_cast<int>(state.range(0)));
  for (auto _ : state) stul.Krok();
  state.counters["postavy"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HonNaStole)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
