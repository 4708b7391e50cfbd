/*
 * Opens a manipulation panel for its object and looks after it until it is gone. A request runs as
 * a routine that waits for the manager, copies the panel template and links panel and collider to
 * each other. Two more routines then run side by side: one keeps the panel near the object on
 * screen, the other waits for the panel to vanish and fires the confirmation. The reference
 * prirazenyPanel_ ties them together, as it blocks a second panel while set and ends the
 * confirmation watch once empty.
 */
#include "touch/ObjektTouchCollider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "touch/ObjektTouchManager.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop {

ObjektTouchCollider::ObjektTouchCollider(const ObjektTouchCollider& other)
    : eng::Component(other),
      panelOverride(other.panelOverride),
      posilanyObjekt(other.posilanyObjekt),
      snap(other.snap),
      metody(other.metody) {}

eng::Transform* ObjektTouchCollider::PosilanyObjekt() const {
  eng::Transform* t = posilanyObjekt.Get();
  return t != nullptr ? t : &GetTransform();
}

ObjektTouchPanel* ObjektTouchCollider::PrirazenyPanel() const { return prirazenyPanel_.Get(); }

void ObjektTouchCollider::Start() { StartRoutine(Pocitadlo()); }

eng::Routine ObjektTouchCollider::Pocitadlo() {
  co_await eng::EndOfFrame{};
  muzuKliknout_ = true;
  co_await eng::EndOfFrame{};
  // The manager and panel are looked up only after both waits, so ones that appear during them
  // still count.
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  ObjektTouchPanel* p = ObjektTouchPanel::instance.Get();
  if (m != nullptr && m->snap.aktivni && p != nullptr) p->Snapuj();
}

void ObjektTouchCollider::ZobrazPanel(bool jeden) { StartRoutine(OtevriPanel(jeden)); }

eng::Routine ObjektTouchCollider::OtevriPanel(bool pouzeJeden) {
  co_await eng::WaitWhile{[] { return !ObjektTouchManager::instance; }};
  co_await eng::WaitWhile{[] { return !ObjektTouchManager::instance || !ObjektTouchManager::instance->panel.parent; }};
  // Tested after the waits, not before: several requests may have been waiting together, and the
  // first to get through sets prirazenyPanel_, which stops the others here.
  if (prirazenyPanel_ || !muzuKliknout_) co_return;
  ObjektTouchManager& m = *ObjektTouchManager::instance;
  // Must come before the copy is made, or the new panel would be destroyed with the rest.
  if (pouzeJeden) m.ProvedZnicPanely();

  eng::Transform* sablona = panelOverride ? panelOverride.Get() : m.panel.panel.Get();
  if (sablona == nullptr) {
    eng::Log::Error("ObjektTouchCollider: " + Name() + " | no panel template");
    co_return;
  }
  eng::Transform& rodic = *m.panel.parent;
  eng::SceneObject& kopie =
      GetWorld().Instantiate(sablona->Owner(), rodic.Position(), rodic.Rotation(), &rodic.Owner());
  kopie.SetActive(true);
  ObjektTouchPanel* p = kopie.GetComponent<ObjektTouchPanel>();
  if (p == nullptr) {
    eng::Log::Error("ObjektTouchCollider: " + Name() + " | the panel template has no ObjektTouchPanel");
    GetWorld().Destroy(&kopie);
    co_return;
  }
  if (p->nastaveni.aktivni) eng::EnsureRectTransform(kopie).SetSizeDelta(p->nastaveni.rozmery);

  // Set before HlidejPotvrzeni starts, because that routine would find no panel and fire potvrzeni
  // at once. The object is likewise handed over before SledujPanel reads it for the first
  // placement.
  prirazenyPanel_ = p;
  p->Objekt(PosilanyObjekt());
  p->ObjektTouchCollider(this);
  StartRoutine(SledujPanel(p));
  m.PrepniUI(true);
  metody.oznaceni.Invoke();

  // Leaves a single watch running, so closing the new panel can't fire potvrzeni from two
  // routines.
  StopRoutine(hlidani_);
  hlidani_ = StartRoutine(HlidejPotvrzeni());
}

eng::Routine ObjektTouchCollider::HlidejPotvrzeni() {
  while (prirazenyPanel_) co_await eng::NextFrame{};
  metody.potvrzeni.Invoke();
}

void ObjektTouchCollider::PotvrdIhned() {
  // Without a running watch the event has already fired or no panel was opened, so nothing is
  // fired here.
  if (!hlidani_.IsRunning()) return;
  StopRoutine(hlidani_);
  metody.potvrzeni.Invoke();
}

eng::Routine ObjektTouchCollider::SledujPanel(eng::Ref<ObjektTouchPanel> panel) {
  // Gives the panel's target position in screen coordinates, or nothing when the panel, its object
  // or the camera is missing; the panel then stays where it is.
  auto cil = [&panel]() -> std::optional<eng::Vec3> {
    ObjektTouchPanel* p = panel.Get();
    ObjektTouchManager* m = ObjektTouchManager::instance.Get();
    eng::Camera* k = m != nullptr ? m->VratKameru() : nullptr;
    if (p == nullptr || k == nullptr || p->Objekt() == nullptr) return std::nullopt;
    eng::Vec3 bod = k->WorldToScreenPoint(p->Objekt()->Position());
    // Keep the whole panel on the screen: near an edge it stops short of following.
    if (eng::RectTransform* rt = p->Owner().GetComponent<eng::RectTransform>()) {
      const eng::Screen& screen = p->GetWorld().Service<eng::Screen>();
      auto c = rt->GetWorldCorners();
      eng::Vec3 posun = bod - p->GetTransform().Position();
      // These are the panel's corners as they would be after the move. On a screen 1000 wide, a
      // right edge landing at 1040 pulls the target back by 40, and a left edge at -30 pushes it
      // on by 30.
      eng::Vec2 mn{c[0].x + posun.x, c[0].y + posun.y}, mx{c[2].x + posun.x, c[2].y + posun.y};
      // A panel wider than the screen is not corrected, as one of its edges would stick out
      // anyway.
      if (mx.x - mn.x <= static_cast<float>(screen.width)) {
        if (mn.x < 0) bod.x -= mn.x;
        else if (mx.x > static_cast<float>(screen.width)) bod.x -= mx.x - static_cast<float>(screen.width);
      }
      if (mx.y - mn.y <= static_cast<float>(screen.height)) {
        if (mn.y < 0) bod.y -= mn.y;
        else if (mx.y > static_cast<float>(screen.height)) bod.y -= mx.y - static_cast<float>(screen.height);
      }
    }
    return bod;
  };
  // The first placement is immediate, so the panel doesn't glide in from its parent's position.
  if (auto c = cil()) panel->GetTransform().SetPosition(*c);
  for (;;) {
    co_await eng::NextFrame{};
    if (!panel) co_return;
    if (auto c = cil()) {
      eng::Transform& t = panel->GetTransform();
      // A 0.02 s frame covers 0.2 of the distance. The cap is needed because LerpUnclamped would
      // overshoot on a slow frame: 0.15 s would give 1.5.
      float podil = std::min(1.0f, 10.0f * GetWorld().GetTime().deltaTime);
      t.SetPosition(eng::Vec3::LerpUnclamped(t.Position(), *c, podil));
    }
  }
}

}  // namespace tabletop
