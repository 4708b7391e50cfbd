/*
 * Watches one tagged object from a repeating routine and turns sight into changes of the
 * character. Each pass casts a line, weighs the hit by view cone, range and hearing, and compares
 * the result with the remembered state, so a change is requested when that state flips and not on
 * every pass. Losing the object hands control to a search routine, which the watching routine
 * awaits, so the two never test at the same time.
 */
#include "navmesh/NavMesh_ZmenaChovaniViditelnost.h"

#include <cmath>

#include "navmesh/NavMesh_Postava_V2.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace tabletop {

void NavMesh_ZmenaChovaniViditelnost::Start() {
  Inicializace();
  StartRoutine(Sleduj());
}

eng::Transform* NavMesh_ZmenaChovaniViditelnost::Hledany() {
  if (!hledany_ && !nastaveni.tag.empty())
    if (eng::SceneObject* o = GetWorld().FindWithTag(nastaveni.tag)) hledany_ = &o->GetTransform();
  return hledany_.Get();
}

bool NavMesh_ZmenaChovaniViditelnost::Vnimani(float d) {
  bool rozhled = true;
  if (nastaveni.rozhled.aktivni) {
    NavMesh_Postava_V2* p = komponenty.postava.Get();
    eng::Transform* h = Hledany();
    eng::Transform* tr = p != nullptr ? p->VratTransform() : nullptr;
    // Without a direction to compare, the cone fails and only hearing can still succeed.
    if (h == nullptr || tr == nullptr) {
      rozhled = false;
    } else {
      const eng::Vec3 smer = (h->Position() - tr->Position()).Normalized();
      // 180 degrees: the front half-space (dot above 0); narrower angles narrow the cone.
      const float prah = std::cos(static_cast<float>(nastaveni.rozhled.uhel) * 0.5f * 3.14159265f / 180.0f);
      // The dot product of unit vectors is the cosine of the angle between them, hence the half
      // angle: 90 degrees gives cos 45 = 0.71, 360 gives -1. Height differences count too.
      rozhled = eng::Vec3::Dot(smer, tr->Forward()) > prah;
    }
  }
  const bool dohled = !nastaveni.dohled.aktivni || d <= nastaveni.dohled.vzdalenost;
  const bool sluch = nastaveni.sluch.aktivni && d <= nastaveni.sluch.vzdalenost;
  // Hearing ignores the cone and the sight range: with a hearing distance of 3, an object 2 m
  // behind is noticed and one 5 m behind is not. A wall still blocks it, since the caller requires
  // the first hit to carry the tag.
  return (rozhled && dohled) || sluch;
}

NavMesh_ZmenaChovaniViditelnost::Pohled NavMesh_ZmenaChovaniViditelnost::Podivej() {
  Pohled out;
  NavMesh_Postava_V2* p = komponenty.postava.Get();
  eng::Transform* h = Hledany();
  if (p == nullptr || h == nullptr) return out;  // nothing to look at: unseen
  eng::Transform* tr = p->VratTransform() != nullptr ? p->VratTransform() : &p->GetTransform();
  const eng::Vec3 oko = tr->Position() + nastaveni.offset.agent;
  const eng::Vec3 cil = h->Position() + nastaveni.offset.hledany;
  std::optional<eng::RaycastHit> hit = eng::physics::Linecast(GetWorld(), oko, cil);
  if (!hit) return out;
  out.zasah = true;
  eng::Collider* c = hit->collider.Get();
  out.videt = c != nullptr && c->CompareTag(nastaveni.tag) && Vnimani(hit->distance);
  return out;
}

eng::Routine NavMesh_ZmenaChovaniViditelnost::Sleduj() {
  while (!Init()) co_await eng::NextFrame{};
  while (!zapnuto) co_await eng::NextFrame{};
  Hledany();
  while (ZivaPostava() != nullptr) {
    const Pohled pohled = Podivej();
    if (pohled.videt && tam_ != Tam::Viden) {
      tam_ = Tam::Viden;
      Zmena();
    } else if (!pohled.videt && tam_ == Tam::Viden) {
      // Reached only after a sighting, so an object that has not been seen yet starts no search.
      tam_ = Tam::Ztracen;
      co_await Hledej();
    }
    co_await eng::WaitSeconds{nastaveni.opakovaniTestu};
  }
}

eng::Routine NavMesh_ZmenaChovaniViditelnost::Hledej() {
  NavMesh_Postava_V2* p = ZivaPostava();
  if (p == nullptr) co_return;
  eng::Ref<eng::NavAgent> a = p->agent.navMeshAgent;
  p->ZrusChovani();
  p->OpravaPozice();
  // The destination is set once, so the agent heads for where the object was at the loss and does
  // not follow it.
  if (eng::Transform* h = Hledany(); h != nullptr && a) a->SetDestination(h->Position());
  eng::Random& random = GetWorld().GetRandom();
  float s = random.Range(nastaveni.hledani.hledaniCas.x, nastaveni.hledani.hledaniCas.y);
  const float n =
      random.Range(nastaveni.hledani.vzdalenostOdMistaZtraty.x, nastaveni.hledani.vzdalenostOdMistaZtraty.y);
  while (ZivaPostava() != nullptr) {
    const Pohled pohled = Podivej();
    while (navmesh::CestaSePocita(a)) co_await eng::NextFrame{};
    // The clock drops by one test interval per pass near the spot: s = 1 with 0.3 s steps runs
    // 0.7, 0.4, 0.1, -0.2 and gives up on the fourth.
    if (a && a->RemainingDistance() < n) s -= nastaveni.opakovaniTestu;
    if (s <= 0) {
      ZmenaZpet();
      co_return;
    }
    if (pohled.videt) {
      tam_ = Tam::Viden;
      Zmena();
      co_return;
    }
    co_await eng::WaitSeconds{nastaveni.opakovaniTestu};
  }
}

}  // namespace tabletop
