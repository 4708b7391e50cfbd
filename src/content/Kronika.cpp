/*
 * Logs the course of the game, a line for each change it notices. LateUpdate polls the scene,
 * panel, music, tracking, floor, car, objects, chasers, selection and lap times, compares them
 * with the values remembered from earlier frames and hands a difference to Zapis, which adds the
 * frame number. Its object outlives scene loads, so what it remembers carries over into the next
 * scene.
 */
#include "content/Kronika.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ar/AR_Nastaveni.h"
#include "audio/HudbaManager.h"
#include "game/AutoManager.h"
#include "game/Enemak.h"
#include "game/EngineRace.h"
#include "gui/PanelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop::content {

void Kronika::Awake() { GetWorld().Scenes().DontDestroyOnLoad(Owner()); }

void Kronika::Zapis(const std::string& text) {
  eng::Log::Info("frame " + std::to_string(GetWorld().GetTime().frameCount) + ": road: " + text);
}

void Kronika::LateUpdate() {
  eng::World& w = GetWorld();
  if (eng::Scene* s = w.Scenes().ActiveScene(); s && s->Name() != scena_) {
    scena_ = s->Name();
    Zapis("in the scene \"" + scena_ + "\"");
  }
  if (PanelManager* pm = PanelManager::instance.Get()) {
    PanelManager::Panely* p = pm->SoucasnyPanel();
    std::string name = p ? p->JmenoPanelu() : "";
    // With no named panel the last name is kept, so closing a panel and reopening the same one
    // logs nothing new.
    if (!name.empty() && name != panel_) {
      panel_ = name;
      Zapis("panel \"" + panel_ + "\"");
    }
  }
  // The music: which track plays, and how loud (the source's state as a player hears it).
  if (HudbaManager* hudba = HudbaManager::instance.Get()) {
    const eng::AudioSource* zdroj = hudba->audioSource.Get();
    std::string stav = "off";
    if (zdroj != nullptr && zdroj->IsPlaying() && zdroj->clip)
      stav =
          "\"" + zdroj->clip->Name() + "\" at " + std::to_string(static_cast<int>(zdroj->Volume() * 100 + 0.5f)) + "%";
    if (stav != hudba_) {
      hudba_ = stav;
      Zapis("music " + hudba_);
    }
  }
  const AR_Nastaveni* ar = AR_Nastaveni::instance.Get();
  bool trackuji = ar != nullptr && ar->Trackuji();
  if (trackuji != trackuji_) {
    trackuji_ = trackuji;
    Zapis(trackuji ? "the table is tracked" : "tracking lost");
  }
  bool podlaha = w.Find("Podlaha(Clone)") != nullptr;
  if (podlaha != podlaha_) {
    podlaha_ = podlaha;
    Zapis(podlaha ? "the floor stands on the table" : "the floor is gone");
  }
  // Only the address is compared, so one car replaced by another between two frames is logged as a
  // car again.
  const void* car = AutoManager::instance.Get();
  if (car != auto_) {
    Zapis(car ? "a car stands on the floor" : "the car is gone");
    auto_ = car;
  }
  // Colliders that share one PosilanyObjekt count once: three colliders on one object make one
  // placed object.
  std::vector<const eng::Transform*> roots;
  for (ObjektTouchCollider* c : w.FindObjectsOfType<ObjektTouchCollider>())
    if (std::find(roots.begin(), roots.end(), c->PosilanyObjekt()) == roots.end()) roots.push_back(c->PosilanyObjekt());
  int objekty = static_cast<int>(roots.size());
  int enemaci = static_cast<int>(w.FindObjectsOfType<Enemak>().size());
  // A negative objekty_ means nothing has been counted yet: the first count is stored without a
  // line.
  if (objekty_ >= 0 && objekty != objekty_) Zapis(std::to_string(objekty) + " placed objects");
  objekty_ = objekty;
  if (enemaci != enemaci_) {
    Zapis(std::to_string(enemaci) + (enemaci == 1 ? " chaser" : " chasers") + " on the floor");
    enemaci_ = enemaci;
  }
  bool vybrano = w.FindObjectOfType<ObjektTouchPanel>() != nullptr;
  if (vybrano != vybrano_) {
    vybrano_ = vybrano;
    Zapis(vybrano ? "an object is selected" : "the selection is closed");
  }
  for (EngineRace* gate : w.FindObjectsOfType<EngineRace>()) {
    // One record spans all the gates, and a lap that does not beat it leaves no line.
    if (gate->NejlepsiCas() < rekord_) {
      rekord_ = gate->NejlepsiCas();
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.2f", rekord_);
      Zapis(std::string("lap finished through the gate: ") + buf + " s, a record");
    }
  }
}

}  // namespace tabletop::content
