/*
 * Carries out one change of a character, forward or back, as a routine that may span many frames.
 * A request passes the switch and path checks, waits for the lock, then for its delay, and only
 * then touches the animator, sound, agent and behaviour. Inicializace has to run first, because
 * the new speeds are computed from the values it stores.
 */
#include "navmesh/NavMesh_ZmenaChovani.h"

#include "navmesh/NavMeshPomocne.h"
#include "navmesh/NavMesh_Chovani.h"
#include "navmesh/NavMesh_Postava_V2.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/render/Animator.h"

namespace tabletop {

// Holds the change lock for one change; gives it back however the change ends (also when its
// routine is stopped and its frame destroyed in the middle of a wait).
struct NavMesh_ZmenaChovani::Zamek {
  explicit Zamek(NavMesh_ZmenaChovani& z) : vlastnik(&z) { z.muzuZmenit_ = false; }
  Zamek(const Zamek&) = delete;
  Zamek& operator=(const Zamek&) = delete;
  ~Zamek() { Uvolni(); }
  // Emptying the reference makes a second call do nothing, so the destructor cannot free a lock
  // that another change has taken since.
  void Uvolni() {
    if (NavMesh_ZmenaChovani* z = vlastnik.Get()) z->muzuZmenit_ = true;
    vlastnik.Reset();
  }
  eng::Ref<NavMesh_ZmenaChovani> vlastnik;
};

// A setting added to the class must be listed here too, or copies silently keep its default.
NavMesh_ZmenaChovani::NavMesh_ZmenaChovani(const NavMesh_ZmenaChovani& other)
    : eng::Component(other),
      popis(other.popis),
      debugZakladni(other.debugZakladni),
      zapnuto(other.zapnuto),
      aktivni(other.aktivni),
      neaktivni(other.neaktivni),
      komponenty(other.komponenty) {}

NavMesh_Postava_V2* NavMesh_ZmenaChovani::ZivaPostava() const {
  NavMesh_Postava_V2* p = komponenty.postava.Get();
  return p != nullptr && !p->PohybUkoncen() ? p : nullptr;
}

// Call it while the character still has its normal speeds: run after a doubling change, it would
// store the doubled speeds as the originals.
void NavMesh_ZmenaChovani::Inicializace() {
  if (NavMesh_Postava_V2* p = komponenty.postava.Get()) {
    if (eng::NavAgent* a = p->agent.navMeshAgent.Get()) {
      puvodniRychlost_ = a->speed;
      puvodniUhlovaRychlost_ = a->angularSpeed;
      puvodniZrychleni_ = a->acceleration;
    }
    if (eng::Animator* anim = p->animace.animator.Get()) puvodniRychlostAnimace_ = anim->speed;
  }
  for (bool zpet : {false, true}) {
    const DosazitelnostNastaveni& d = zpet ? neaktivni.dosazitelnost : aktivni.dosazitelnost;
    if (d.aktivni && d.hledejCil.aktivni) StartRoutine(HledejCil(zpet));
  }
  init_ = true;
}

eng::Routine NavMesh_ZmenaChovani::HledejCil(bool zpet) {
  while (true) {
    DosazitelnostNastaveni& d = zpet ? neaktivni.dosazitelnost : aktivni.dosazitelnost;
    if (d.hledejCil.tag.empty()) co_return;  // no tag could ever be found
    if (eng::SceneObject* o = GetWorld().FindWithTag(d.hledejCil.tag)) {
      d.cil = &o->GetTransform();
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

void NavMesh_ZmenaChovani::Zmena() {
  if (Owner().ActiveInHierarchy()) StartRoutine(ProvedZmenu(false));
}

void NavMesh_ZmenaChovani::ZmenaZpet() {
  if (Owner().ActiveInHierarchy()) StartRoutine(ProvedZmenu(true));
}

eng::Routine NavMesh_ZmenaChovani::ProvedZmenu(bool zpet) {
  if (!zapnuto || ZivaPostava() == nullptr) co_return;
  {
    // Reachability is judged once, before any waiting. A request refused here is dropped, not
    // retried.
    const ZmenaNastaveni& n = zpet ? neaktivni : aktivni;
    if (n.dosazitelnost.aktivni && n.dosazitelnost.cil) {
      eng::NavAgent* a = komponenty.postava->agent.navMeshAgent.Get();
      if (a == nullptr) co_return;
      if (a->CalculatePath(n.dosazitelnost.cil->Position()).status != eng::NavPathStatus::Complete) co_return;
    }
  }
  while (!muzuZmenit_) co_await eng::NextFrame{};
  // Nothing suspends between the last test of the flag and this line, so two waiting changes
  // cannot both get through.
  Zamek zamek(*this);
  eng::Random& random = GetWorld().GetRandom();

  const CasNastaveni cas = (zpet ? neaktivni : aktivni).cas;
  if (cas.aktivni) co_await eng::WaitSeconds{random.Range(cas.aktivace.x, cas.aktivace.y)};
  // The character is fetched only after the waits, as it may have gone meanwhile; returning here
  // releases the lock through the destructor.
  NavMesh_Postava_V2* p = komponenty.postava.Get();
  if (p == nullptr) co_return;
  const ZmenaNastaveni& n = zpet ? neaktivni : aktivni;
  const ZmenaNastaveni& druha = zpet ? aktivni : neaktivni;

  eng::Animator* anim = p->animace.animator.Get();
  if (anim != nullptr && n.animace.animator.aktivni) {
    const VariantyNastaveni& v = n.animace.animator.varianty;
    if (v.aktivni) anim->SetInteger(v.intParameter, random.Range(0, v.pocet));
    // Reset comes before set: if both records name the same trigger, it still ends up set.
    anim->ResetTrigger(druha.animace.animator.trigger);
    anim->SetTrigger(n.animace.animator.trigger);
  }
  if (anim != nullptr && !n.animace.rychlost.nemenit)
    anim->speed =
        n.animace.rychlost.aktivni ? puvodniRychlostAnimace_ * n.animace.rychlost.nasobic : puvodniRychlostAnimace_;

  if (n.zvuk.aktivni) navmesh::PrehrajZvuk(n.zvuk.zvuk);

  if (eng::NavAgent* a = p->agent.navMeshAgent.Get(); a != nullptr && !n.rychlost.nemenit) {
    // One draw scales all three values, keeping their proportions. The base is the stored speed,
    // so changes do not add up: 3.5 with factor 2 gives 7 each time, never 14.
    const float f = n.rychlost.aktivni ? random.Range(n.rychlost.nasobic.x, n.rychlost.nasobic.y) : 1.0f;
    a->speed = f * puvodniRychlost_;
    a->angularSpeed = f * puvodniUhlovaRychlost_;
    a->acceleration = f * puvodniZrychleni_;
  }

  if (!n.chovani.nemenit) {
    if (n.chovani.aktivni) p->NastavChovani(n.chovani.chovani);
    else p->NastavChovani();
  }
  // The lock is still held here, so a change of this component requested by a listener runs after
  // this one.
  n.metody.Invoke();
  zamek.Uvolni();
}

}  // namespace tabletop
