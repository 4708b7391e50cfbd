/*
 * Decides whether a configured scene load may run, then hands it to a routine. Awake() or Start()
 * calls Proved() according to the automatic setting; Proved() tests the once-per-run key, the
 * missing object and the place, and only then starts Nahraj(). That routine applies the delay and
 * the panel before choosing between the one-time scene and the ordinary lists.
 */
#include "flow/NactiScenu_V2.h"

#include "flow/NacitaniScen.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace tabletop {

eng::WorldValue<std::map<std::string, bool>> NactiScenu_V2::provedPouzeJednouProvedeno;

bool MistoPovoluje(MistoSpousteni misto, const eng::World& world) {
  bool editor = const_cast<eng::World&>(world).App().isEditor;
  switch (misto) {
    case MistoSpousteni::GameplayAEditor: return true;
    case MistoSpousteni::Gameplay: return !editor;
    case MistoSpousteni::Editor: return editor;
  }
  return false;
}

void NactiScenu_V2::Awake() {
  if (spousteni.automaticky == Automaticky::PriVytvoreni) Proved();
}

void NactiScenu_V2::Start() {
  if (spousteni.automaticky == Automaticky::PrvniSnimek) Proved();
}

// With nactena {"InitMenu"}, no pridana, "SYSTEM", object "Loader" and active scene "Menu", the
// key is "InitMenu_SYSTEMLoader_Menu".
std::string NactiScenu_V2::KlicJednou() const {
  std::string key;
  for (const auto& n : sceny.nactena) key += n + "_";
  for (const auto& n : sceny.pridana) key += n + "_";
  std::string jmeno = nastaveni.kdyzChybi.jmeno;
  for (char& c : jmeno)
    if (c == ' ') c = '_';
  eng::Scene* active = GetWorld().Scenes().ActiveScene();
  return key + jmeno + Name() + "_" + (active ? active->Name() : std::string());
}

void NactiScenu_V2::Proved() {
  eng::World& world = GetWorld();
  // The stored lists are changed before KlicJednou() reads them, so the key holds real scene
  // names.
  NahradSoucasnouScenu(world, sceny.nactena);
  NahradSoucasnouScenu(world, sceny.pridana);
  if (nastaveni.jednouZaSpusteni.aktivni) {
    std::string key = KlicJednou();
    if (provedPouzeJednouProvedeno->count(key)) return;
    provedPouzeJednouProvedeno[key] = true;  // consumed even when a later check stops the load
  }
  if (nastaveni.kdyzChybi.aktivni && world.Find(nastaveni.kdyzChybi.jmeno) != nullptr) return;
  if (!MistoPovoluje(spousteni.misto, world)) return;
  StartRoutine(Nahraj());
}

void NactiScenu_V2::Proved(const std::string& jmenoSceny) {
  sceny.nactena = {jmenoSceny};
  Proved();
}

eng::Routine NactiScenu_V2::Nahraj() {
  eng::World& world = GetWorld();
  if (nastaveni.spozdeni.aktivni) {
    if (nastaveni.spozdeni.cas > 0) co_await eng::WaitRealtime{nastaveni.spozdeni.cas};
    else co_await eng::EndOfFrame{};
  }
  if (!world.App().isEditor) sceny.jedinkrat.debug = false;
  if (ZobrazNacitaciPanel(world, nastaveni.panel.Get())) co_await eng::EndOfFrame{};
  // A true result ends the routine here, so the ordinary lists are not loaded as well.
  if (NactiJedinkratScenu(world, Name(), sceny.jedinkrat.debug, sceny.jedinkrat.aktivni, sceny.jedinkrat.scena))
    co_return;
  NactiSceny(world, sceny.postupne.aktivni, sceny.postupne.posledni, sceny.nactena, sceny.pridana);
}

}  // namespace tabletop
