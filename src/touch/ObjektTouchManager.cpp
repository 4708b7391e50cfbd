/*
 * Turns a single new touch into the selection of an object and offers calls that act on all open
 * panels. A routine checks the touches every frame and passes a suitable one to VyberNaPozici,
 * which casts a ray from the camera and asks the touch collider it hits to open its panel. The
 * collider calls back into this manager through the shared instance for the camera, the panel
 * template and its parent, and to switch the surrounding UI.
 */
#include "touch/ObjektTouchManager.h"

#include "ar/AR_Nastaveni.h"
#include "ar/AR_System.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop {

eng::Instance<ObjektTouchManager> ObjektTouchManager::instance;

ObjektTouchManager::ObjektTouchManager(const ObjektTouchManager& other)
    : eng::Component(other),
      kamera(other.kamera),
      panel(other.panel),
      snap(other.snap),
      zobraz(other.zobraz),
      schovej(other.schovej),
      metodyZobrazPanel(other.metodyZobrazPanel) {}

// A manager that wakes later replaces the earlier one as the instance. The zobraz objects start
// hidden, which is the state PrepniUI gives them with no panel open.
void ObjektTouchManager::Awake() {
  instance = this;
  for (const auto& o : zobraz)
    if (o) o->SetActive(false);
}

void ObjektTouchManager::Start() { StartRoutine(SledujDotyky()); }

eng::Routine ObjektTouchManager::SledujDotyky() {
  // The parent's object as it was on the first frame; an empty parent never lets a touch
  // through (no panel could be created anyway).
  eng::Ref<eng::SceneObject> rodic = panel.parent ? &panel.parent->Owner() : nullptr;
  for (;;) {
    const eng::Input& input = GetWorld().Service<eng::Input>();
    const std::vector<eng::Touch>& dotyky = input.Touches();
    bool naUI = GetWorld().Service<eng::UiSystem>().IsAnyPointerOverUi();
    // Read again every frame, so once the parent is destroyed touches stop selecting.
    eng::SceneObject* r = rodic.Get();
    // Only a lone finger in its first frame selects. A second finger makes the count 2, which
    // leaves the touch to the two-finger gesture.
    if (!naUI && r != nullptr && r->ActiveInHierarchy() && dotyky.size() == 1 &&
        dotyky[0].phase == eng::TouchPhase::Began)
      VyberNaPozici(dotyky[0].position);
    co_await eng::NextFrame{};
  }
}

eng::Camera* ObjektTouchManager::VratKameru() {
  // The camera found is remembered, and the search is repeated only when the reference is empty or
  // its camera has gone.
  if (!kamera) {
    eng::Camera* k = nullptr;
    // In AR mode the AR camera; without an AR session controller the ordinary lookup.
    if (AR_System::_ar && AR_Nastaveni::instance) k = AR_Nastaveni::instance->ARKamera();
    // Also reached in AR mode when the AR camera is null; any camera in the world is the last
    // resort.
    if (k == nullptr) k = eng::Camera::Main(GetWorld());
    if (k == nullptr) k = GetWorld().FindObjectOfType<eng::Camera>();
    kamera = k;
  }
  return kamera.Get();
}

// Returns true once a touch collider was hit and asked. The panel itself may come later or not at
// all, because ZobrazPanel only starts a routine that can still decline.
bool ObjektTouchManager::VyberNaPozici(eng::Vec2 pozice) {
  eng::Camera* k = VratKameru();
  if (k == nullptr) return false;
  std::optional<eng::RaycastHit> hit =
      eng::physics::Raycast(GetWorld(), k->ScreenPointToRay(pozice), eng::kInfinity, panel.zobrazeni);
  if (!hit) return false;
  eng::Collider* c = hit->collider.Get();
  // Only the object that owns the hit collider is searched, so a child's collider doesn't select
  // its parent.
  ObjektTouchCollider* tc = c != nullptr ? c->Owner().GetComponent<ObjektTouchCollider>() : nullptr;
  if (tc == nullptr) return false;
  tc->ZobrazPanel(panel.pouzeJeden);
  posledniObjekt_ = tc->PosilanyObjekt();
  if (metodyZobrazPanel.SceneListenerCount() > 0) metodyZobrazPanel.Invoke();
  return true;
}

// The two lists are always switched in opposite directions, and entries that are empty or gone are
// skipped.
void ObjektTouchManager::PrepniUI(bool otevreno) {
  for (const auto& o : schovej)
    if (o) o->SetActive(!otevreno);
  for (const auto& o : zobraz)
    if (o) o->SetActive(otevreno);
}

void ObjektTouchManager::ProvedPotvrzeni() {
  for (ObjektTouchPanel* p : GetWorld().FindObjectsOfType<ObjektTouchPanel>()) p->ProvedPotvrzeni();
}

void ObjektTouchManager::ProvedSmazani() {
  for (ObjektTouchPanel* p : GetWorld().FindObjectsOfType<ObjektTouchPanel>()) p->ProvedSmazani();
}

// Destroys the panels without calling their confirm or delete methods. A touch collider that is
// still watching its panel notices the loss and fires potvrzeni itself.
void ObjektTouchManager::ProvedZnicPanely() {
  for (ObjektTouchPanel* p : GetWorld().FindObjectsOfType<ObjektTouchPanel>()) GetWorld().Destroy(&p->Owner());
}

}  // namespace tabletop
