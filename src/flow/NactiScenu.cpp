/*
 * Decides whether a scene load may run now, and then runs it at once or after a delay. Proved
 * applies the once-per-run key, the missing-object test and the place test in that order, and
 * Nacti does the loading with the shared steps. NactiScenuManager calls Proved on a list of
 * loaders, each of which still applies its own tests.
 */
#include "flow/NactiScenu.h"

#include "flow/NacitaniScen.h"
#include "platform/core/World.h"

namespace tabletop {

eng::WorldValue<std::map<std::string, bool>> NactiScenu::provedPouzeJednouProvedeno;

void NactiScenu::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}

void NactiScenu::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}

void NactiScenu::Proved() {
  eng::World& world = GetWorld();
  if (provedPouzeJednou && klicProvedeniJednou == kAutomatickyKlic) {
    std::string key;
    for (const auto& n : scenaNactena) key += n + "_";
    for (const auto& n : scenaPridana) key += n + "_";
    std::string hledany = hledanyObjekt;
    for (char& c : hledany)
      if (c == ' ') c = '_';
    eng::Scene* active = world.Scenes().ActiveScene();
    // Loading "Menu" from object "Loader" in scene "Init", with "SYSTEM" as the object sought,
    // gives "Menu_SYSTEMLoader_Init".
    klicProvedeniJednou = key + hledany + Name() + "_" + (active ? active->Name() : std::string());
  }
  NahradSoucasnouScenu(world, scenaNactena);
  NahradSoucasnouScenu(world, scenaPridana);
  if (provedPouzeJednou) {
    if (provedPouzeJednouProvedeno->count(klicProvedeniJednou)) return;
    // The key is used up before the two tests below, so a call they turn away counts as the one
    // run.
    provedPouzeJednouProvedeno[klicProvedeniJednou] = true;
  }
  if (provedPouzeKdyzChybi && world.Find(hledanyObjekt) != nullptr) return;
  if (!MistoPovoluje(provadeni, world)) return;
  if (provedSeSpozdenim) StartRoutine(NactiPoSpozdeni());
  else Nacti();
}

void NactiScenu::Proved(const std::string& jmenoSceny) {
  // Replaces the list for later calls too. An automatic key already computed does not change with
  // it.
  scenaNactena = {jmenoSceny};
  Proved();
}

eng::Routine NactiScenu::NactiPoSpozdeni() {
  if (casSpozdeni > 0) co_await eng::WaitRealtime{casSpozdeni};
  else co_await eng::EndOfFrame{};
  Nacti();
}

void NactiScenu::Nacti() {
  eng::World& world = GetWorld();
  // Outside the editor a debug flag left on is cleared before it can force the one-time scene.
  if (!world.App().isEditor) nactiJednou.debug = false;
  ZobrazNacitaciPanel(world, panel.Get());
  if (NactiJedinkratScenu(world, Name(), nactiJednou.debug, nactiJednou.aktivni, nactiJednou.scena)) return;
  NactiSceny(world, nactiDalsiScenu, posledniScena, scenaNactena, scenaPridana);
}

void NactiScenuManager::Awake() {
  if (autoProvadeni == NactiScenu::AutoProvadeni::PriVytvoreni) Proved();
}

void NactiScenuManager::Start() {
  if (autoProvadeni == NactiScenu::AutoProvadeni::PrvniSnimek) Proved();
}

void NactiScenuManager::Proved() {
  if (MistoPovoluje(provadeni, GetWorld())) Nacti();
}

void NactiScenuManager::Nacti() {
  for (auto& n : nactiScenu)
    if (NactiScenu* loader = n.Get()) loader->Proved();
}

}  // namespace tabletop
