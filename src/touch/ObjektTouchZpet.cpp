/*
 * Keeps a one-step undo for objects deleted through a panel. Smaz records the pose before it runs
 * the panel's delete and then opens the offer. Vrat, the deadline or lost parent seen in Update,
 * and a later delete without a template all close it through Konec. The recorded pose has meaning
 * only while nabizi_ is set.
 */
#include "touch/ObjektTouchZpet.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop {

eng::Instance<ObjektTouchZpet> ObjektTouchZpet::instance;

ObjektTouchZpet::ObjektTouchZpet(const ObjektTouchZpet& other)
    : eng::Component(other), sablony(other.sablony), cas(other.cas), zobraz(other.zobraz) {}

void ObjektTouchZpet::Awake() {
  instance = this;
  for (const auto& o : zobraz)
    if (o) o->SetActive(false);
}

eng::Transform* ObjektTouchZpet::Sablona(const std::string& jmeno) const {
  std::string zaklad = jmeno;
  const std::string klon = "(Clone)";
  // Strips from the end only, and repeatedly: "Stul(Clone)(Clone)" becomes "Stul", while a mark in
  // the middle of a name stays.
  while (zaklad.size() >= klon.size() && zaklad.compare(zaklad.size() - klon.size(), klon.size(), klon) == 0)
    zaklad.erase(zaklad.size() - klon.size());
  for (const auto& s : sablony)
    if (eng::Transform* t = s.Get(); t != nullptr && t->Owner().Name() == zaklad) return t;
  return nullptr;
}

void ObjektTouchZpet::Smaz(ObjektTouchPanel& panel) {
  eng::Transform* o = panel.Objekt();
  eng::Transform* sablona = o != nullptr ? Sablona(o->Owner().Name()) : nullptr;
  if (sablona != nullptr) {
    // Read before ProvedSmazani, because the object cannot be relied on after it.
    sablona_ = sablona;
    rodic_ = o->Parent();
    // A null rodic_ alone could mean a root object or a destroyed parent; this flag tells them
    // apart.
    melRodice_ = o->Parent() != nullptr;
    pozice_ = o->LocalPosition();
    rotace_ = o->LocalRotation();
    meritko_ = o->LocalScale();
  }
  panel.ProvedSmazani();
  if (sablona == nullptr) {
    if (nabizi_) Konec();  // only the latest delete is offered, and this one cannot be
    return;
  }
  nabizi_ = true;
  // Each delete that can be offered restarts the time: at 10 s with cas 4 the offer ends at 14 s.
  konec_ = GetWorld().GetTime().unscaledTime + cas;
  for (const auto& z : zobraz)
    if (z) z->SetActive(true);
}

eng::Transform* ObjektTouchZpet::Vrat() {
  if (!nabizi_) return nullptr;
  eng::Transform* sablona = sablona_.Get();
  eng::Transform* rodic = rodic_.Get();
  // Konec clears both references, so they are copied to locals first. The offer is used up even
  // when the checks below fail.
  Konec();
  if (sablona == nullptr || (melRodice_ && rodic == nullptr)) return nullptr;
  eng::SceneObject& kopie = GetWorld().Instantiate(sablona->Owner(), rodic != nullptr ? &rodic->Owner() : nullptr);
  eng::Transform& t = kopie.GetTransform();
  t.SetLocalPosition(pozice_);
  t.SetLocalRotation(rotace_);
  t.SetLocalScale(meritko_);
  if (!kopie.ActiveSelf()) kopie.SetActive(true);  // templates are usually kept inactive
  return &t;
}

void ObjektTouchZpet::Konec() {
  nabizi_ = false;
  sablona_ = nullptr;
  rodic_ = nullptr;
  for (const auto& z : zobraz)
    if (z) z->SetActive(false);
}

void ObjektTouchZpet::Update() {
  if (!nabizi_) return;
  if (GetWorld().GetTime().unscaledTime >= konec_ || (melRodice_ && !rodic_)) Konec();
}

}  // namespace tabletop
