/*
 * Tries graphics levels from the top down and keeps the first one whose average frame rate is high
 * enough. Start launches a single routine that drives the whole run: it applies a level, reruns
 * the scene's quality objects, waits for a nested sampling routine and compares the average. The
 * samples are read from fps, which Update keeps smoothing separately, so the result depends on
 * both running side by side. A finished run and a skip both leave through Pokracuj.
 */
#include "quality/KvalitaSystemBenchmark.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "quality/KvalitaManager.h"
#include "quality/KvalitaMaterial.h"
#include "quality/KvalitaObjekt.h"
#include "quality/KvalitaObjekt_V2.h"
#include "quality/KvalitaSystem.h"
#include "quality/PrvniScenaProKvalitu.h"

namespace tabletop {

namespace {
// The results are kept as Ref because measuring takes seconds: an object destroyed meanwhile reads
// as null and is skipped by NastavKvalitaObjekty.
template <class T>
std::vector<eng::Ref<T>> Vsechny(eng::World& world) {
  std::vector<eng::Ref<T>> out;
  for (T* c : world.FindObjectsOfType<T>(true)) out.emplace_back(c);
  return out;
}
}  // namespace

void KvalitaSystemBenchmark::Start() { StartRoutine(Benchmark()); }

void KvalitaSystemBenchmark::Update() {
  // Each frame closes a tenth of the gap to the real frame time. Starting from 0 with steady 0.02
  // s frames it goes 0.002, 0.0038 and so on, so fps reads 500, then about 263, and only gradually
  // nears 50.
  deltaTime += (GetWorld().GetTime().unscaledDeltaTime - deltaTime) * 0.1f;
  fps = 1.0f / std::max(deltaTime, kNejkratsiSnimek);
}

// The routines stop before the loader is called, so the benchmark can't change the level or
// continue a second time afterwards.
void KvalitaSystemBenchmark::ProvedSkip() {
  StopAllRoutines();
  Pokracuj();
}

void KvalitaSystemBenchmark::Pokracuj() {
  if (PrvniScenaProKvalitu* nacti = GetWorld().FindObjectOfType<PrvniScenaProKvalitu>()) nacti->NactiScenu();
}

// With no samples the result is 0 and nothing is divided. Samples that sum to 199 over ten entries
// average 19.9 and return 19, which fails a minimum of 20.
int KvalitaSystemBenchmark::SpocitejPrumerFPS() {
  int prumer = 0;
  if (!frameRateSeznam.empty()) {
    long long soucet = 0;
    for (int v : frameRateSeznam) soucet += v;
    prumer = static_cast<int>(static_cast<float>(soucet) / static_cast<float>(frameRateSeznam.size()));
  }
  eng::Log::Info("FPS Benchmark: " + std::to_string(prumer));
  return prumer;
}

std::string KvalitaSystemBenchmark::Popis(int stupen) const {
  const KvalitaManager* m = komponenty.kvalitaManager.Get();
  if (m == nullptr || m->stupne.empty()) return {};
  return m->stupne[static_cast<size_t>(KvalitaSystem::PlatnyStupen(stupen, static_cast<int>(m->stupne.size())))].popis;
}

// The manager takes precedence; KvalitaSystem is used only when there is none, and with neither
// the call does nothing.
void KvalitaSystemBenchmark::NastavGrafiku(int stupen) {
  if (KvalitaManager* m = komponenty.kvalitaManager.Get()) m->NastavGrafiku(stupen);
  else if (KvalitaSystem* ks = KvalitaSystem::instance.Get()) ks->SetStupenGrafiky(stupen);
}

void KvalitaSystemBenchmark::NastavKvalitaObjekty() {
  for (auto& o : kObjekty)
    if (KvalitaObjekt* k = o.Get()) k->Proved();
  for (auto& o : kObjekty_V2)
    if (KvalitaObjekt_V2* k = o.Get()) k->Proved();
  for (auto& o : mObjekty)
    if (KvalitaMaterial* k = o.Get()) k->Proved();
}

void KvalitaSystemBenchmark::NastavFPSLog(int vyslednaGrafika) {
  eng::Text* log = komponenty.FPSLog.Get();
  const std::string radek = Popis(vyslednaGrafika) + " <color=white>/</color> <color=red>" +
                            std::to_string(SpocitejPrumerFPS()) + " fps</color>\n";
  if (log) log->text += radek;
}

eng::Routine KvalitaSystemBenchmark::Benchmark() {
  const int minimum = nastaveni.minimalniFPS;
  // Checked before the loop because the starting level is read through KvalitaSystem::instance
  // without another null test.
  if (GetWorld().FindObjectOfType<PrvniScenaProKvalitu>() == nullptr || KvalitaSystem::instance.Get() == nullptr) {
    eng::Log::Error("<color=red>Chybi mi komponenty z Initu</color>");
    ProvedSkip();
    co_return;
  }
  eng::World& world = GetWorld();
  if (komponenty.kvalitaManager.Get() == nullptr)
    komponenty.kvalitaManager = eng::Ref<KvalitaManager>(world.FindObjectOfType<KvalitaManager>());
  kObjekty = Vsechny<KvalitaObjekt>(world);
  kObjekty_V2 = Vsechny<KvalitaObjekt_V2>(world);
  mObjekty = Vsechny<KvalitaMaterial>(world);
  if (eng::Text* log = komponenty.FPSLog.Get()) log->text.clear();

  int stupen = KvalitaSystem::instance->PocetStupnuGrafiky();
  while (true) {
    // This is what bounds the loop: the level drops by one per failed pass, and a starting count
    // of 0 lands here at once.
    if (stupen <= 0) {
      NastavGrafiku(stupen);
      Pokracuj();
      co_return;
    }
    eng::Log::Info("Benchmark testuji [" + std::to_string(stupen) + "]");
    if (eng::Text* t = komponenty.testovanaUroven.Get()) t->text = Popis(stupen);
    NastavGrafiku(stupen);
    NastavKvalitaObjekty();
    // (A named handle: g++ 12 destroys the temporaries of a co_await expression twice.)
    eng::RoutineHandle mereni = StartRoutine(NastavFramerateSeznam());
    // Waits until all samples of this level are in, since the log line and the comparison below
    // both average the same list.
    co_await mereni;
    NastavFPSLog(stupen);
    if (SpocitejPrumerFPS() < minimum) {
      --stupen;
      continue;
    }
    eng::Log::Info("Benchmark nastavuji [" + std::to_string(stupen) + "]");
    NastavGrafiku(stupen);
    Pokracuj();
    co_return;
  }
}

eng::Routine KvalitaSystemBenchmark::NastavFramerateSeznam() {
  co_await eng::WaitRealtime{1.0f};
  // Drops the previous level's samples, which would otherwise be averaged into this one.
  frameRateSeznam.clear();
  for (int i = 0; i < 10; ++i) {
    frameRateSeznam.push_back(static_cast<int>(fps));
    co_await eng::WaitRealtime{0.3f};
  }
}

}  // namespace tabletop
