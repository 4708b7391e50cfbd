/*
 * Switches the scene between waiting for a car and driving one, and opens the first panels. Start
 * sets the initial state and launches HlavniPanel, which runs on across frames by itself. Update
 * compares the AutoManager singleton with muzuTapToPlace_ and acts just when the two disagree, so
 * each switch does its work once. The switch to driving also records the car's own steering speed,
 * which NastavCitlivost needs from then on.
 */
#include "game/Engine.h"

#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "flow/ProvedJednouManager.h"
#include "game/AutoManager.h"
#include "game/Enemak.h"
#include "game/Ovladani.h"
#include "gui/DialogManager.h"
#include "gui/GUISliderNastaveni.h"
#include "gui/PanelManager.h"
#include "outreach/EveryplayManager.h"
#include "outreach/OtravnyManager.h"
#include "outreach/ReklamaManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop {

eng::WorldValue<bool> Engine::uvodniZobrazen{false};
eng::WorldValue<bool> Engine::reklamaZobrazena{false};
eng::Instance<Engine> Engine::instance;

void Engine::Awake() { instance = this; }

void Engine::Start() {
  if (!GetWorld().App().isEditor) debug.preskocUvod = false;
  StartRoutine(HlavniPanel());
  if (AR_Instance* hlavni = ARInstance.hlavni.Get()) hlavni->ProvedInstanci("Podlaha");
  if (Ovladani* o = Ovladani::instance.Get()) o->NoveAuto();
  // Prompt and driving UI both start hidden. As muzuTapToPlace_ begins true, the first tracked
  // frame without a car raises the prompt.
  if (eng::SceneObject* d = tapToPlace.dialog.Get()) d->SetActive(false);
  NastavAktivni(tapToPlace.schovej, false);
  ReklamaManager* reklama = ReklamaManager::instance.Get();
  // The list is widened here alone, so a reward granted while the scene runs hides premiumSchovej
  // at once but widens the list at the next Start.
  if ((reklama != nullptr && reklama->Deaktivace()) || reklamaZobrazena) {
    if (eng::RectTransform* sv = UI.scrollView.Get()) {
      sv->SetOffsetMin({0, 0});
      sv->SetOffsetMax({0, 0});
    }
    NastavAktivni(premiumSchovej, false);
  }
}

eng::Routine Engine::HlavniPanel() {
  PanelManager* panely = GetWorld().FindObjectOfType<PanelManager>();
  if (panely == nullptr) {
    eng::Log::Warning("Engine: PanelManager nenalezen");
    co_return;
  }
  panely_ = panely;
  // The condition captures only this: a capture with a destructor in a co_await temporary
  // is miscompiled by the compiler in use (it is destroyed twice).
  co_await eng::WaitUntil{[this] { return !panely_ || panely_->PrvniPanelZobrazen() == true; }};
  if (PanelManager* p = panely_.Get()) {
    OtravnyManager* otravny = OtravnyManager::instance.Get();
    if (uvodniZobrazen || debug.preskocUvod) {
      p->ZobrazPanel(std::string("Hlavni Panel"));
      if (otravny != nullptr) otravny->ProvedOtravnyManager();
    } else if (otravny != nullptr && !otravny->autoProvadeni) {
      // No reminders over the introduction; they are decided all the same, so the panel
      // manager is not held back by an undecided reminder.
      otravny->SetZobrazujiOtravnyRate(false);
      otravny->SetZobrazujiOtravnyDonate(false);
    }
  }
  // Set after the choice above, so the first pass takes the introduction branch and a later Start
  // in the same run opens the main panel.
  uvodniZobrazen = true;
}

void Engine::Update() { UmistiAuto(); }

// Without tracking nothing changes, so the prompt and the driving UI keep their last state until
// tracking returns.
void Engine::UmistiAuto() {
  AR_Nastaveni* ar = AR_Nastaveni::instance.Get();
  if (ar == nullptr || !ar->Trackuji()) return;
  AutoManager* car = AutoManager::instance.Get();
  if (car == nullptr && muzuTapToPlace_) {
    if (eng::SceneObject* d = tapToPlace.dialog.Get()) d->SetActive(true);
    NastavAktivni(tapToPlace.schovej, false);
    muzuTapToPlace_ = false;
    eng::Log::Info("Tap to place ON");
  } else if (car != nullptr && !muzuTapToPlace_) {
    if (eng::SceneObject* d = tapToPlace.dialog.Get()) d->SetActive(false);
    NastavAktivni(tapToPlace.schovej, true);
    if (ProvedJednouManager* p = zobrazOvladaniPanel.Get()) p->Proved();
    // Must be read before NastavCitlivost overwrites it; read afterwards, the scaled speed would
    // pass for the original.
    puvodniRychlost_ = car->horizontalni.rychlost;
    NastavCitlivost();
    muzuTapToPlace_ = true;
    eng::Log::Info("Tap to place OFF");
  }
}

// Scales from the recorded speed and not from the car's current one, so repeated calls do not add
// up: with an original of 10, slider 0.5 gives 5 and then 0.8 gives 8, not 4. Valid once
// UmistiAuto has recorded the present car's speed.
void Engine::NastavCitlivost() {
  AutoManager* car = AutoManager::instance.Get();
  if (car == nullptr) return;
  GUISliderNastaveni* slider = citlivost.Get();
  if (slider == nullptr) return;
  car->horizontalni.rychlost = puvodniRychlost_ * slider->VratHodnotu();
}

void Engine::ReklamaOdmena() {
  if (DialogManager* d = DialogManager::instance.Get()) d->ZobrazDialog("THANK YOU!");
  NastavAktivni(premiumSchovej, false);
  reklamaZobrazena = true;
}

void Engine::ZnicKulicky() {
  // Destroys the owning object and not just the component, so wheels and shell parts go with it.
  for (Enemak* e : GetWorld().FindObjectsOfType<Enemak>()) GetWorld().Destroy(&e->Owner());
}

int Engine::EPMetadata() {
  int pocet = static_cast<int>(GetWorld().FindObjectsOfType<ObjektTouchCollider>().size());
  if (EveryplayManager* ep = EveryplayManager::instance.Get()) ep->NastavMetadata(pocet);
  return pocet;
}

void Engine::NastavAktivni(const std::vector<eng::Ref<eng::SceneObject>>& objekty, bool aktivni) {
  for (const auto& r : objekty)
    if (eng::SceneObject* o = r.Get()) o->SetActive(aktivni);
}

}  // namespace tabletop
