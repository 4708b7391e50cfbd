// The sandbox scene as a player fills it: the car driving, 20 chasers hunting it and 100
// placed objects on the floor, with the HUD, stepped headless at 60 frames a second.
// The chasers start at the two far ends of the floor, away from the car, and hunt it as in
// the game, but their wrecker is taken off the template: the car drives through every timed
// frame (a run where it is gone anyway is reported as an error, not a figure).
// BM_SandboxFrame splits the frame into the libraries' share (the physics library's step, the
// crowd step, the mixer) and the engine's own; BM_SandboxGrowth steps the same scene with
// 0 to 400 objects and 0 to 80 chasers and prints a table: the median frame, the cost per
// added object and chaser, and how close the chasers came to the car.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SandboxFill.h"
#include "game/AutoManager.h"
#include "game/Enemak.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Core.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"

using namespace eng;
using bench_sandbox::kDt;
using bench_sandbox::Napln;

namespace {

struct Mereni {
  std::vector<double> ms;  // each timed frame, sorted
  int autoSnimku = 0;      // timed frames that began with the car in the scene
  double celkemS = 0, bulletS = 0, davS = 0, mixS = 0;
  // How close the chase is: chaser-frames counted after each timed frame with the car there,
  // their summed distance to the car on the floor's plane and those within 10 cm of it.
  long honSnimku = 0, honBlizko = 0;
  double honVzdalenostM = 0;
  double Median() const { return ms[ms.size() / 2]; }
  double StredniVzdalenost() const { return honSnimku ? honVzdalenostM / static_cast<double>(honSnimku) : 0; }
  double PodilBlizko() const { return honSnimku ? static_cast<double>(honBlizko) / static_cast<double>(honSnimku) : 0; }
};

// Adds every hunting chaser's distance to the car to `m` (outside the timed step).
void ZmerHon(World& w, Mereni& m) {
  tabletop::AutoManager* car = tabletop::AutoManager::instance.Get();
  if (car == nullptr) return;
  const Vec3 c = car->GetTransform().Position();
  for (tabletop::Enemak* e : w.FindObjectsOfType<tabletop::Enemak>()) {
    const Vec3 d = e->GetTransform().Position() - c;
    const double dist = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.z) * d.z);
    ++m.honSnimku;
    m.honVzdalenostM += dist;
    if (dist < 0.10) ++m.honBlizko;
  }
}

// Steps `frames` timed frames; the libraries' time is read from their totals around them.
Mereni Zmer(World& w, int frames) {
  Mereni m;
  m.ms.reserve(static_cast<size_t>(frames));
  PhysicsWorld& fyzika = PhysicsWorld::Of(w);
  NavSystem& nav = w.Service<NavSystem>();
  AudioMixer& mix = w.Service<AudioMixer>();
  const double b0 = fyzika.LibraryStepTime().Seconds(), d0 = nav.CrowdStepTime().Seconds(),
               m0 = mix.MixTime().Seconds();
  for (int i = 0; i < frames; ++i) {
    if (tabletop::AutoManager::instance.Get() != nullptr) ++m.autoSnimku;
    auto t0 = std::chrono::steady_clock::now();
    w.Step(kDt);
    m.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ZmerHon(w, m);
  }
  for (double x : m.ms) m.celkemS += x / 1000.0;
  m.bulletS = fyzika.LibraryStepTime().Seconds() - b0;
  m.davS = nav.CrowdStepTime().Seconds() - d0;
  m.mixS = mix.MixTime().Seconds() - m0;
  std::sort(m.ms.begin(), m.ms.end());
  return m;
}

constexpr int kSnimku = 1000;

}  // namespace

static void BM_SandboxFrame(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  World w(1);
  if (!Napln(w, 20, 100)) {
    state.SkipWithError("the sandbox could not be filled (tracking, car or templates missing)");
    return;
  }
  Mereni m;
  for (auto _ : state) m = Zmer(w, kSnimku);
  if (m.autoSnimku != kSnimku) {
    state.SkipWithError("the car was gone inside the timed frames: the figure would not be a driving car");
    return;
  }
  state.counters["median_ms"] = m.Median();
  state.counters["p95_ms"] = m.ms[m.ms.size() * 95 / 100];
  state.counters["bullet"] = m.bulletS / m.celkemS;
  state.counters["crowd"] = m.davS / m.celkemS;
  state.counters["mixer"] = m.mixS / m.celkemS;
  // Everything outside the libraries' steps, as a share of the whole frame time.
  state.counters["engine"] = 1.0 - (m.bulletS + m.davS + m.mixS) / m.celkemS;
  state.counters["objects"] = static_cast<double>(w.AllObjects().size());
  state.counters["components"] = w.ComponentCount();
}
BENCHMARK(BM_SandboxFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Growth with placed objects and chasers. us_per_object: the added cost of one placed object
// over the run with none (same chasers); us_per_chaser: of one chaser over the run with none
// (same objects). Flat columns mean linear growth. chase_mean_m and chase_near tell whether
// the chasers reached the car: their mean distance to it and the share of chaser-frames
// within 10 cm. The whole table is printed once every cell has run.
namespace {

struct Bunka {
  double median = 0, vzdalenost = 0, blizko = 0;
  double fyzika = 0, dav = 0;  // the physics step's and the crowd's shares of the frame time
};

class TabulkaRustu {
 public:
  std::map<std::pair<int, int>, Bunka> bunky;  // (objects, chasers)
  ~TabulkaRustu() {
    if (bunky.empty()) return;
    std::vector<int> objekty, honici;
    for (const auto& [k, b] : bunky) {
      objekty.push_back(k.first);
      honici.push_back(k.second);
    }
    for (std::vector<int>* v : {&objekty, &honici}) {
      std::sort(v->begin(), v->end());
      v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    auto radky = [&](const char* nadpis, auto&& hodnota, int sirka = 10) {
      std::printf("%s\n%8s", nadpis, "objects");
      for (int h : honici) std::printf(" %*d", sirka, h);
      std::printf("\n");
      for (int o : objekty) {
        std::printf("%8d", o);
        for (int h : honici) {
          auto it = bunky.find({o, h});
          std::printf(" %*s", sirka, it == bunky.end() ? "-" : hodnota(o, h, it->second).c_str());
        }
        std::printf("\n");
      }
    };
    auto cislo = [](const char* f, double x) {
      char t[32];
      std::snprintf(t, sizeof t, f, x);
      return std::string(t);
    };
    std::printf("\nBM_SandboxGrowth: columns are chasers\n");
    radky("median frame, ms", [&](int, int, const Bunka& b) { return cislo("%.3f", b.median); });
    radky("us per added object (against 0 objects, same chasers)", [&](int o, int h, const Bunka& b) {
      auto z = bunky.find({0, h});
      return o == 0 || z == bunky.end() ? std::string("-") : cislo("%.3f", (b.median - z->second.median) * 1000.0 / o);
    });
    radky("us per added chaser (against 0 chasers, same objects)", [&](int o, int h, const Bunka& b) {
      auto z = bunky.find({o, 0});
      return h == 0 || z == bunky.end() ? std::string("-") : cislo("%.2f", (b.median - z->second.median) * 1000.0 / h);
    });
    radky("chase: mean chaser-car distance m / share of chaser-frames within 10 cm", [&](int, int h, const Bunka& b) {
      return h == 0 ? std::string("-") : cislo("%.3f", b.vzdalenost) + "/" + cislo("%.2f", b.blizko);
    });
    radky(
        "the median frame split by the whole run's shares, ms: physics step / crowd step / the rest",
        [&](int, int, const Bunka& b) {
          return cislo("%.3f", b.median * b.fyzika) + "/" + cislo("%.3f", b.median * b.dav) + "/" +
                 cislo("%.3f", b.median * (1 - b.fyzika - b.dav));
        },
        17);
    std::fflush(stdout);
  }
};

TabulkaRustu tabulka;

}  // namespace

static void BM_SandboxGrowth(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  const int objects = static_cast<int>(state.range(0)), chasers = static_cast<int>(state.range(1));
  World w(1);
  if (!Napln(w, chasers, objects)) {
    state.SkipWithError("the sandbox could not be filled (tracking, car or templates missing)");
    return;
  }
  Mereni m;
  for (auto _ : state) m = Zmer(w, kSnimku);
  auto& medians = tabulka.bunky;
  medians[{objects, chasers}] = {m.Median(), m.StredniVzdalenost(), m.PodilBlizko(), m.bulletS / m.celkemS,
                                 m.davS / m.celkemS};
  state.counters["objects"] = objects;
  state.counters["chasers"] = chasers;
  state.counters["median_ms"] = m.Median();
  state.counters["car_frames"] = m.autoSnimku;
  state.counters["bullet"] = m.bulletS / m.celkemS;
  state.counters["crowd"] = m.davS / m.celkemS;
  if (chasers > 0) {
    state.counters["chase_mean_m"] = m.StredniVzdalenost();
    state.counters["chase_near"] = m.PodilBlizko();
  }
  if (objects > 0 && medians.count({0, chasers}))
    state.counters["us_per_object"] = (m.Median() - medians[{0, chasers}].median) * 1000.0 / objects;
  if (chasers > 0 && medians.count({objects, 0}))
    state.counters["us_per_chaser"] = (m.Median() - medians[{objects, 0}].median) * 1000.0 / chasers;
}
BENCHMARK(BM_SandboxGrowth)
    ->ArgsProduct({{0, 100, 200, 400}, {0, 20, 40, 80}})
    ->ArgNames({"objects", "chasers"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
