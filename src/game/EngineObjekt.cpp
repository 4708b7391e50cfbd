/*
 * Gives the selected object a rigid body or takes it away, drops it and lifts it, with each button
 * starting routines that finish over later frames. A removed body still hangs on its object until
 * the frame ends, so OdeberTelo lists it and Telo skips it; all checks for a body go through Telo.
 * The three movement buttons first stop a running lift, so that it does not pull against the new
 * action.
 */
#include "game/EngineObjekt.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "touch/ObjektTouchManager.h"

namespace tabletop {

eng::Transform* EngineObjekt::Vybrany() const {
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  return m != nullptr ? m->PosledniObjekt() : nullptr;
}

int EngineObjekt::PamatovaneCollidery() const {
  // Counts live references only, because entries of destroyed colliders stay in the list until the
  // next ConvexPrepnuti clears them.
  return static_cast<int>(std::count_if(puvodniConvex_.begin(), puvodniConvex_.end(),
                                        [](const auto& p) { return static_cast<bool>(p.first); }));
}

eng::Routine EngineObjekt::ConvexPrepnuti(eng::Ref<eng::Transform> cil, bool stav) {
  co_await eng::EndOfFrame{};
  std::erase_if(puvodniConvex_, [](const auto& p) { return !p.first; });
  eng::Transform* t = cil.Get();
  if (t == nullptr) co_return;
  eng::MeshCollider* mc = t->Owner().GetComponentInChildren<eng::MeshCollider>(true);
  if (mc == nullptr) co_return;
  auto it =
      std::find_if(puvodniConvex_.begin(), puvodniConvex_.end(), [mc](const auto& p) { return p.first.Get() == mc; });
  if (stav) {
    // Remembers the setting on the first call only. A second one would store true as the former
    // setting, and a concave collider would never become concave again.
    if (it == puvodniConvex_.end()) {
      puvodniConvex_.emplace_back(mc, mc->Convex());
      mc->SetConvex(true);
    }
  } else if (it != puvodniConvex_.end()) {
    // Copied out first, since the erase invalidates the iterator.
    bool puvodni = it->second;
    puvodniConvex_.erase(it);
    mc->SetConvex(puvodni);
  }
}

// Thanks to the skipped bodies, two presses within one frame work: the first removes the body, the
// second finds none and adds a new one.
eng::Rigidbody* EngineObjekt::Telo(eng::SceneObject& o) {
  std::erase_if(odebrana_, [](const eng::Ref<eng::Rigidbody>& r) { return !r; });
  for (eng::Rigidbody* rb : o.GetComponents<eng::Rigidbody>()) {
    bool odebrane = std::any_of(odebrana_.begin(), odebrana_.end(),
                                [rb](const eng::Ref<eng::Rigidbody>& r) { return r.Get() == rb; });
    if (!odebrane) return rb;
  }
  return nullptr;
}

void EngineObjekt::OdeberTelo(eng::Rigidbody& rb) {
  odebrana_.emplace_back(&rb);
  GetWorld().Destroy(&rb);
}

void EngineObjekt::ProvedDynamicky() {
  StopRoutine(zdvih_);
  eng::Transform* t = Vybrany();
  if (t == nullptr) return;
  if (eng::Rigidbody* rb = Telo(t->Owner())) {
    OdeberTelo(*rb);
    StartRoutine(ConvexPrepnuti(t, false));
  } else {
    StartRoutine(ConvexPrepnuti(t, true));
    t->Owner().AddComponent<eng::Rigidbody>();
  }
  StartRoutine(ObnovGUI());
}

void EngineObjekt::ProvedPosunDolu() {
  StopRoutine(zdvih_);
  eng::Transform* t = Vybrany();
  if (t != nullptr) StartRoutine(Pad(t));
}

eng::Routine EngineObjekt::Pad(eng::Ref<eng::Transform> cil) {
  eng::Transform* t = cil.Get();
  // A body that is already there leaves the drop nothing to do.
  if (t == nullptr || Telo(t->Owner()) != nullptr) {
    co_await eng::NextFrame{};
    co_return;
  }
  StartRoutine(ConvexPrepnuti(cil, true));
  eng::Rigidbody& rb = t->Owner().AddComponent<eng::Rigidbody>();
  rb.SetConstraints(kOmezeniPadu);
  eng::Ref<eng::Rigidbody> telo = &rb;
  co_await eng::WaitSeconds{kPad};
  // The body may be gone by now, for example when ProvedDynamicky removed it during the drop. That
  // call has also restored the collider, so the restore below finds no entry and does nothing.
  if (eng::Rigidbody* r = telo.Get()) OdeberTelo(*r);
  if (cil) StartRoutine(ConvexPrepnuti(cil, false));
  co_await eng::NextFrame{};
}

void EngineObjekt::ProvedPosunNahoru() {
  StopRoutine(zdvih_);
  eng::Transform* t = Vybrany();
  // A press during a lift starts again from the height reached: 0.2 into a lift of 0.5 the new
  // goal is 0.7 above the start, not 1.0.
  if (t != nullptr) zdvih_ = StartRoutine(Zdvih(t));
}

eng::Routine EngineObjekt::Zdvih(eng::Ref<eng::Transform> cil) {
  eng::Transform* t = cil.Get();
  if (t == nullptr) co_return;
  const eng::Vec3 konec = t->Position() + eng::Vec3{0, zdvih, 0};
  for (;;) {
    t = cil.Get();
    if (t == nullptr || eng::Vec3::Distance(t->Position(), konec) < 0.01f) co_return;
    // Moves a share of the remaining way per frame, about 1/15 at 60 frames per second, so the
    // lift slows towards its end and needs the 0.01 limit above to finish. The cap of 1 stops a
    // frame longer than 0.25 s from overshooting.
    float podil = std::min(1.0f, 4.0f * GetWorld().GetTime().deltaTime);
    t->SetPosition(eng::Vec3::LerpUnclamped(t->Position(), konec, podil));
    co_await eng::NextFrame{};
  }
}

void EngineObjekt::NastavDynamickeGUI() { StartRoutine(ObnovGUI()); }

// Waits for a selection instead of giving up, so a panel opened before the first touch is still
// updated later. It reads the object selected when the wait ends, not when it was called.
eng::Routine EngineObjekt::ObnovGUI() {
  co_await eng::WaitWhile{[] { return !ObjektTouchManager::instance; }};
  co_await eng::WaitWhile{
      [] { return !ObjektTouchManager::instance || !ObjektTouchManager::instance->PosledniObjekt(); }};
  eng::Transform* t = ObjektTouchManager::instance->PosledniObjekt();
  bool dynamicky = Telo(t->Owner()) != nullptr;
  if (UI.dynamikaAktivniIkonka) UI.dynamikaAktivniIkonka->SetActive(dynamicky);
  if (UI.dolu) UI.dolu->SetActive(!dynamicky);
  if (UI.nahoru) UI.nahoru->SetActive(!dynamicky);
}

}  // namespace tabletop
