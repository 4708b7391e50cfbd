/*
 * Turns the tracking flag, read every frame in Update, into automatic opening and closing of the
 * panel. otevreno_ follows the last move, whether the player or the code made it, while
 * otevriJednou_ limits the automatic opening to one per tracking period. The hint works apart from
 * both, driven by placer events that Awake subscribes to.
 */
#include "ar/AR_ObjektPanel.h"

#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"

namespace tabletop {

void AR_ObjektPanel::Awake() {
  if (GUI.umistiObjekt) GUI.umistiObjekt->SetActive(false);
  // The listeners hold a Ref rather than this, so a placer that fires after the panel is destroyed
  // finds null and does nothing.
  eng::Ref<AR_ObjektPanel> ja = this;
  for (const auto& r : ARInstance) {
    AR_Instance* placer = r.Get();
    if (placer == nullptr) continue;
    placer->predInstanci.metoda.AddListener([ja] {
      if (AR_ObjektPanel* p = ja.Get(); p != nullptr && p->GUI.umistiObjekt) p->GUI.umistiObjekt->SetActive(true);
    });
    placer->poInstanci.metoda.AddListener([ja] {
      if (AR_ObjektPanel* p = ja.Get(); p != nullptr && p->GUI.umistiObjekt) p->GUI.umistiObjekt->SetActive(false);
    });
  }
}

void AR_ObjektPanel::Otevri() {
  if (eng::Animator* a = panelObjektu.animator.Get()) a->Play(panelObjektu.otevri, 0);
  otevreno_ = true;
}

void AR_ObjektPanel::Zavri() {
  if (eng::Animator* a = panelObjektu.animator.Get()) a->Play(panelObjektu.zavri, 0);
  otevreno_ = false;
}

void AR_ObjektPanel::ProvedOtevriZavriPanel() {
  if (otevreno_) Zavri();
  else Otevri();
}

void AR_ObjektPanel::ProvedInstanci(const std::string& jmeno) {
  for (const auto& r : ARInstance)
    if (AR_Instance* placer = r.Get()) placer->ProvedInstanci(jmeno);
  Zavri();
}

void AR_ObjektPanel::Update() {
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  if (n != nullptr && n->Trackuji()) {
    if (!otevriJednou_ && !otevreno_) {
      otevriJednou_ = true;
      Otevri();
    }
  } else if (otevriJednou_) {
    // Losing tracking re-arms the automatic opening, also when the player had closed it.
    otevriJednou_ = false;
    if (otevreno_) Zavri();
  }
}

}  // namespace tabletop
