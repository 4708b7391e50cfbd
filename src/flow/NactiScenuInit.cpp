/*
 * Leads out of the first scene, with per-world flags that let each step happen once per run. Init
 * starts NactiScenu, which tries the benchmark, then the start-up route, then NactiDalsiScenu.
 * NactiScenu has no guard of its own, so the benchmark can call it again to continue.
 */
#include "flow/NactiScenuInit.h"

#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "quality/KvalitaSystem.h"

namespace tabletop {

eng::WorldValue<bool> NactiScenuInit::init{false};
eng::WorldValue<bool> NactiScenuInit::cestaNabidnuta{false};
eng::WorldValue<bool> NactiScenuInit::dalsiNactena{false};
eng::Instance<NactiScenuInit> NactiScenuInit::instance;

void NactiScenuInit::Awake() { instance = eng::Ref<NactiScenuInit>(this); }

void NactiScenuInit::Init() {
  if (init) return;
  init = true;
  NactiScenu();
}

std::string NactiScenuInit::VyberScenu() {
  if (scena.nactenaJednou.empty()) return scena.nactena;
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (prefs.GetInt(kKlicJednou) == 1) return scena.nactena;
  prefs.SetInt(kKlicJednou, 1);
  return scena.nactenaJednou;
}

void NactiScenuInit::NactiScenu() {
  if (KvalitaSystem* kvalita = KvalitaSystem::instance.Get();
      kvalita != nullptr && kvalita->TestProvadeniBenchmarku()) {
    kvalita->ProvedBenchmark();
    return;
  }
  if (!cestaNabidnuta) {
    // Set before the route is asked, so a repeated NactiScenu goes past it.
    cestaNabidnuta = true;
    if (StartovniCesta* cesta = GetComponent<StartovniCesta>(); cesta != nullptr && cesta->PrevezmiOdchodZInit())
      return;
  }
  NactiDalsiScenu();
}

void NactiScenuInit::NactiDalsiScenu() {
  if (dalsiNactena) return;
  // Set before VyberScenu runs, because that call uses up the first-run mark.
  dalsiNactena = true;
  StartRoutine(NactiPoKonciSnimku(VyberScenu()));
}

eng::Routine NactiScenuInit::NactiPoKonciSnimku(std::string jmeno) {
  co_await eng::EndOfFrame{};
  co_await eng::EndOfFrame{};
  GetWorld().Scenes().LoadScene(jmeno, eng::LoadSceneMode::Single);
}

}  // namespace tabletop
