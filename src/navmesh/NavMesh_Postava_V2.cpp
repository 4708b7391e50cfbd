// NavMesh_Postava_V2: creation, per-frame work, switching, ending and position correction.
// The three behaviour routines are in NavMesh_Postava_V2Chovani.cpp.
#include "navmesh/NavMesh_Postava_V2.h"

#include <typeinfo>

#include "navmesh/NavMesh_ChovaniNahodneChozeni.h"
#include "navmesh/NavMesh_ChovaniTrasa.h"
#include "navmesh/NavMesh_ChovaniUtek.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace tabletop {

NavMesh_Postava_V2::NavMesh_Postava_V2(const NavMesh_Postava_V2& other)
    : eng::Component(other),
      debug(other.debug),
      spousteni(other.spousteni),
      chovani(other.chovani),
      agent(other.agent),
      animace(other.animace),
      manualniOtaceni(other.manualniOtaceni),
      ukonceni(other.ukonceni) {}

// False both for a missing and for a disabled agent, so callers may dereference the agent after a
// true result.
bool NavMesh_Postava_V2::AgentZapnuty() const { return agent.navMeshAgent && agent.navMeshAgent->Enabled(); }

void NavMesh_Postava_V2::Awake() {
  // The agent may sit on another object than this component, so positions are read from the
  // agent's transform, not the owner's.
  if (agent.navMeshAgent) tr_ = &agent.navMeshAgent->GetTransform();
  // A wired behaviour wins and the search only fills an empty slot. If it finds nothing,
  // NastavChovani() returns without effect.
  if (!chovani.chovani) {
    switch (chovani.hledani.typ) {
      case TypHledani::Parent:
        if (eng::SceneObject* rodic = Owner().Parent()) chovani.chovani = rodic->GetComponent<NavMesh_Chovani>();
        break;
      case TypHledani::Scena: chovani.chovani = GetWorld().FindObjectOfType<NavMesh_Chovani>(); break;
      case TypHledani::Tag:
        if (!chovani.hledani.tag.empty())
          if (eng::SceneObject* o = GetWorld().FindWithTag(chovani.hledani.tag))
            chovani.chovani = o->GetComponent<NavMesh_Chovani>();
        break;
      case TypHledani::Vypnuto: break;
    }
  }
  RandomizaceRychlosti();
  // Update turns the character by hand, so the agent must stop writing the rotation itself.
  if (manualniOtaceni.aktivni && agent.navMeshAgent) agent.navMeshAgent->updateRotation = false;
}

void NavMesh_Postava_V2::RandomizaceRychlosti() {
  eng::NavAgent* a = agent.navMeshAgent.Get();
  if (a == nullptr) return;
  // One factor for all three values keeps their proportions. They are multiplied in place, so a
  // second call would compound: 3.5 becomes 3.85 with 1.1, then 4.235.
  const float r = GetWorld().GetRandom().Range(agent.rychlost.x, agent.rychlost.y);
  a->speed *= r;
  a->angularSpeed *= r;
  a->acceleration *= r;
  if (eng::Animator* anim = animace.animator.Get(); anim != nullptr && animace.aktivni) {
    navmesh::NahodnyCasAnimace(*anim);
    if (animace.rychlost.rychlostAgenta) anim->speed *= r;
    anim->speed *= animace.rychlost.nasobic;
  }
}

void NavMesh_Postava_V2::Start() {
  if (spousteni.automaticky) StartRoutine(Spusteni(spousteni.cekani));
}

// A successful switch during the wait stops this routine too, and then neither the automatic start
// nor metoda happens.
eng::Routine NavMesh_Postava_V2::Spusteni(float cekani) {
  co_await eng::WaitSeconds{cekani};
  // Both run in this step even though NastavChovani stops this routine.
  NastavChovani();
  spousteni.metoda.Invoke();
}

void NavMesh_Postava_V2::Update() {
  if (pohybUkoncen_) return;
  eng::NavAgent* a = agent.navMeshAgent.Get();
  if (a == nullptr || !tr_) return;
  if (manualniOtaceni.aktivni)
    navmesh::ManualniOtaceni(*tr_, *a, manualniOtaceni.otaceni, manualniOtaceni.rychlost, prevLoc_,
                             GetWorld().GetTime());
  if (eng::Animator* anim = animace.animator.Get(); anim != nullptr && animace.aktivni) {
    float v = a->Velocity().Magnitude();
    // At speed 3.5 a velocity of 1.75 reads 0.5. A zero speed reads 0 instead of dividing by zero.
    if (animace.parameter.normalizace) v = a->speed > 0 ? v / a->speed : 0;
    anim->SetFloat(animace.parameter.floatParameter, v);
  }
}

void NavMesh_Postava_V2::NastavChovani() { NastavChovani(chovani.chovani); }

void NavMesh_Postava_V2::NastavChovani(const eng::Ref<NavMesh_Chovani>& noveChovani) {
  NavMesh_Chovani* b = noveChovani.Get();
  // Checked before anything is stopped, so a refused switch leaves the running routine alone.
  if (!AgentZapnuty() || b == nullptr) return;
  StopAllRoutines();
  cilNastaven_ = false;
  // Dereferencing gives the dynamic type, and the comparison is exact: a class derived from one of
  // the three kinds matches none, and the character is left without a routine. The exact match is
  // also what makes the static_casts below valid.
  const std::type_info& typ = typeid(*b);
  if (debug.vypisChovani) eng::Log::Info(Owner().Name() + ": chovani " + b->Owner().Name());
  if (typ == typeid(NavMesh_ChovaniTrasa)) StartRoutine(Trasa(static_cast<NavMesh_ChovaniTrasa*>(b)));
  else if (typ == typeid(NavMesh_ChovaniNahodneChozeni))
    StartRoutine(NahodneChozeni(static_cast<NavMesh_ChovaniNahodneChozeni*>(b)));
  else if (typ == typeid(NavMesh_ChovaniUtek)) StartRoutine(Utek(static_cast<NavMesh_ChovaniUtek*>(b)));
}

void NavMesh_Postava_V2::ZrusChovani() {
  StopAllRoutines();
  cilNastaven_ = false;
}

void NavMesh_Postava_V2::ZastavPohyb() {
  if (AgentZapnuty()) agent.navMeshAgent->isStopped = true;
}

void NavMesh_Postava_V2::PokracujPohyb() {
  if (AgentZapnuty()) agent.navMeshAgent->isStopped = false;
}

void NavMesh_Postava_V2::UkonciPohyb() {
  // Routines go first so that none sends the agent a new destination while it is shut down. The
  // event at the end runs when the agent is already off and pohybUkoncen_ is set.
  StopAllRoutines();
  for (const eng::Ref<eng::Collider>& c : ukonceni.collider)
    if (c) c->SetEnabled(false);
  if (agent.navMeshAgent) agent.navMeshAgent->SetEnabled(false);
  pohybUkoncen_ = true;
  // Depends on ukonceni.animator.aktivni alone, so the trigger fires even when animace.aktivni is
  // off.
  if (eng::Animator* anim = animace.animator.Get(); anim != nullptr && ukonceni.animator.aktivni)
    anim->SetTrigger(ukonceni.animator.setTrigger);
  if (ukonceni.tag.aktivni) Owner().SetTag(ukonceni.tag.tag);
  navmesh::PrehrajZvuk(ukonceni.zvuk);
  ukonceni.metoda.Invoke();
}

void NavMesh_Postava_V2::OpravaPozice() {
  eng::NavAgent* a = agent.navMeshAgent.Get();
  // Returns at once for an agent that is on the mesh, which lets the behaviour routines call this
  // before each new destination.
  if (a == nullptr || !a->IsActiveAndEnabled() || a->IsOnNavMesh()) return;
  std::optional<eng::NavHit> hit =
      GetWorld().Service<eng::NavSystem>().SamplePosition(a->GetTransform().Position(), 100.0f);
  if (!hit) return;
  // When the agent refuses the warp, its transform is moved directly instead.
  if (!a->Warp(hit->position)) a->GetTransform().SetPosition(hit->position);
  eng::Log::Info("NavMeshAgent: Pozice musela byt opravena");
}

// The Vec2 holds world x and z. A character at (3, 0, 0) and a threat at (1, 0, 0) give pryc = (2,
// 0) and the point (5, 0, 0). If predchozi lies within 1 m of that, the quarter turn gives (3, 0,
// 2), just as far from the character.
eng::Vec3 NavMesh_Postava_V2::BodUteku(eng::Vec3 pozice, eng::Vec3 hrozba, eng::Vec3 predchozi) {
  eng::Vec2 pryc{pozice.x - hrozba.x, pozice.z - hrozba.z};
  // Without a substitute direction the flight point would be the character's own position.
  if (pryc.SqrMagnitude() < 1e-10f) pryc = {1, 0};  // standing on the threat: any way out
  eng::Vec3 bod{pozice.x + pryc.x, pozice.y, pozice.z + pryc.y};
  const float dx = bod.x - predchozi.x, dz = bod.z - predchozi.z;
  if (dx * dx + dz * dz < 1.0f) bod = {pozice.x - pryc.y, pozice.y, pozice.z + pryc.x};
  return bod;
}

}  // namespace tabletop
