#include "outreach/OtravnyManager.h"

#include "input/PlatformyManager.h"
#include "outreach/ReklamaManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

eng::WorldValue<bool> OtravnyManager::ratePozdeji{false};
eng::WorldValue<bool> OtravnyManager::necoZobrazeno{false};
eng::Instance<OtravnyManager> OtravnyManager::instance;

void OtravnyManager::Awake() {
  instance = this;
  if (!GetWorld().App().isEditor) debug = DebugNastaveni{};
}

void OtravnyManager::Start() {
  // A scene that is replaced before its first frame is over (a level started directly brings
  // up the bootstrap scenes, which load it again) is not a visit: counted, it would be twice.
  if (GetWorld().Scenes().HasPendingLoads()) return;
  // The count is taken before the decision starts: a first panel that is already shown lets
  // the decision run at once, and it must see this load.
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  pocetNacteni_ = prefs.GetInt(kKlicPocetNacteni) + 1;
  prefs.SetInt(kKlicPocetNacteni, pocetNacteni_);
  if (autoProvadeni) ProvedOtravnyManager();
}

void OtravnyManager::ProvedOtravnyManager() {
  if (!aktivni) {
    zobrazujiOtravnyRate_ = false;
    zobrazujiOtravnyDonate_ = false;
    return;
  }
  StartRoutine(Rozhodni());
}

eng::Routine OtravnyManager::Rozhodni() {
  if (!panelManager) panelManager = GetWorld().FindObjectOfType<PanelManager>();
  if (!panelManager) {
    eng::Log::Warning("OtravnyManager: PanelManager nenalezen");
  } else {
    co_await eng::WaitUntil{[this] { return !panelManager || panelManager->PrvniPanelZobrazen() == true; }};
  }
  bool rate = false, donate = false;
  for (TypPanelu typ : typPanelu) {
    if (typ == TypPanelu::Donate) {
      TestDonate();
      donate = true;
    } else {
      TestRate();
      rate = true;
    }
  }
  if (rate) zobrazujiOtravnyRate_ = false;
  if (donate) zobrazujiOtravnyDonate_ = false;
  co_await eng::NextFrame{};
}

void OtravnyManager::TestRate() {
  if (!ratePanel || ratePozdeji || PlatformyManager::MamTV() || !panelManager) {
    zobrazujiOtravnyRate_ = false;
    return;
  }
  zobrazujiOtravnyRate_ = TestZobrazeni(debug.rate, kKlicRate, ratePocet);
  if (*zobrazujiOtravnyRate_) panelManager->ZobrazPanel(ratePanel.Get());
}

void OtravnyManager::TestDonate() {
  const ReklamaManager* reklama = ReklamaManager::instance.Get();
  if ((reklama != nullptr && reklama->Deaktivace()) || !donatePanel || !panelManager) {
    zobrazujiOtravnyDonate_ = false;
    return;
  }
  zobrazujiOtravnyDonate_ = TestZobrazeni(debug.donate, kKlicDonate, donatePocet);
  if (*zobrazujiOtravnyDonate_) panelManager->ZobrazPanel(donatePanel.Get());
}

bool OtravnyManager::TestZobrazeni(bool debugZobraz, const std::string& klic, int pocet) {
  bool splneno = false;
  if (typTestu == TypTestu::PocetNacteni) {
    splneno = pocetNacteni_ >= pocet;
  } else {
    eng::Log::Error("<color=red>OM: Testuji LevelManager, ale nebyl definovan v SymbolManager!</color>");
  }
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  const bool zobraz = debugZobraz || (splneno && !necoZobrazeno && prefs.GetInt(klic) != 1);
  if (zobraz) {
    necoZobrazeno = true;
    prefs.SetInt(klic, 1);
  }
  return zobraz;
}

void OtravnyManager::ProvedRatePozdeji() {
  ratePozdeji = true;
  eng::Prefs(GetWorld()).SetInt(kKlicRate, 0);
}

}  // namespace tabletop
