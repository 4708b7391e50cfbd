/*
 * Applies a change to the wired NavMesh_Postava and later takes it back, when a distance condition
 * flips, a tagged collider crosses the trigger volume or outside code calls in. Both directions
 * end in ProvedZmenu, which picks one half of the settings by its flag and acts on the character's
 * animator, sound, agent and behaviour. Start has to come first: it stores the agent's speeds and
 * fills in the return kind and point set that ProvedZmenu reads. In distance mode it also starts
 * the polling routine, whose flag turns a lasting condition into a single change.
 */
#include "navmesh/NavMesh_PostavaZmenaChovani.h"

#include <limits>

#include "navmesh/NavMeshPomocne.h"
#include "navmesh/NavMesh_Postava.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace tabletop {

namespace {
constexpr const char* kVypnuto = "<off>";
}

NavMesh_PostavaZmenaChovani::NavMesh_PostavaZmenaChovani(const NavMesh_PostavaZmenaChovani& other)
    : eng::Component(other),
      popis(other.popis),
      nastaveni(other.nastaveni),
      chovani(other.chovani),
      manager(other.manager),
      animace(other.animace),
      rychlost(other.rychlost),
      zvuk(other.zvuk),
      komponenty(other.komponenty) {}

NavMesh_Manager::TypChovani NavMesh_PostavaZmenaChovani::Prevod(TypChovaniZmena typ) const {
  if (typ == TypChovaniZmena::Trasa) return NavMesh_Manager::TypChovani::Trasa;
  if (typ == TypChovaniZmena::NahodneChozeni) return NavMesh_Manager::TypChovani::NahodneChozeni;
  NavMesh_Postava* p = komponenty.postava.Get();
  if (p != nullptr && p->manager.manager) return p->manager.manager->typChovani;
  return NavMesh_Manager::TypChovani::Trasa;
}

NavMesh_PostavaZmenaChovani::TypChovaniZmena NavMesh_PostavaZmenaChovani::PrevodZpet(NavMesh_Manager::TypChovani typ) {
  return typ == NavMesh_Manager::TypChovani::Trasa ? TypChovaniZmena::Trasa : TypChovaniZmena::NahodneChozeni;
}

void NavMesh_PostavaZmenaChovani::Start() {
  tr_ = &GetTransform();
  NavMesh_Postava* p = komponenty.postava.Get();
  if (p == nullptr) {
    eng::Log::Warning(Owner().Name() + ": NavMesh_PostavaZmenaChovani | komponenty.postava chybi");
    return;
  }
  // Base values for the scaling in ProvedZmenu. Without an agent ulozeno_ stays false, so the
  // zeros in these fields are not written to an agent wired later.
  if (eng::NavAgent* a = p->agent.navMeshAgent.Get()) {
    puvodniRychlost_ = a->speed;
    puvodniUhlovaRychlost_ = a->angularSpeed;
    ulozeno_ = true;
  }
  // Defaultni is fixed here for the way back: a random-walk point set gives NahodneChozeni (300)
  // even if its kind is edited later. A Defaultni in chovani.nove is resolved anew at every
  // change.
  if (chovani.nove != TypChovaniZmena::Vypnuto && chovani.zpet == TypChovaniZmena::Defaultni)
    chovani.zpet = PrevodZpet(Prevod(TypChovaniZmena::Defaultni));
  if (manager.aktivni && !manager.zpet) manager.zpet = p->manager.manager;
  if (nastaveni.testovani == Testovani::Vzdalenost) {
    if (nastaveni.vzdalenost.tag.empty()) {
      eng::Log::Warning(Owner().Name() + ": NavMesh_PostavaZmenaChovani | prazdny tag, vzdalenost se netestuje");
      return;
    }
    HledejObjekt();
    // Drawn once, so 6 to 8 may give 7.2, and that one threshold then decides both the change and
    // the return.
    vzdalenostVysledek_ =
        GetWorld().GetRandom().Range(nastaveni.vzdalenost.vzdalenost.x, nastaveni.vzdalenost.vzdalenost.y);
    StartRoutine(TestVzdalenosti());
  }
}

eng::Transform* NavMesh_PostavaZmenaChovani::HledejObjekt() {
  if (!objektZmeny_) {
    if (eng::SceneObject* o = GetWorld().FindWithTag(nastaveni.vzdalenost.tag)) objektZmeny_ = &o->GetTransform();
  }
  return objektZmeny_.Get();
}

eng::Routine NavMesh_PostavaZmenaChovani::TestVzdalenosti() {
  co_await eng::WaitSeconds{nastaveni.vzdalenost.opakovaniTestu};
  while (true) {
    // Fetched again on every pass, since the object may have been destroyed during the wait.
    eng::Transform* objekt = objektZmeny_.Get();
    if (objekt == nullptr) objekt = HledejObjekt();
    // An absent watched object counts as infinitely far until one carries the tag again.
    const float d = objekt != nullptr ? eng::Vec3::Distance(tr_->Position(), objekt->Position())
                                      : std::numeric_limits<float>::infinity();
    const float r = vzdalenostVysledek_;
    // Infinity fails MensiNez and passes VetsiNez, so a missing object brings the return in the
    // first case and the change in the second.
    const bool podminka = nastaveni.vzdalenost.porovnani == PorovnaniVzdalenost::MensiNez ? d <= r : d >= r;
    // The flag means that the condition held at the last test, so with VetsiNez it is true while
    // the object is far.
    if (podminka && !vzdalenostBlizko_) {
      vzdalenostBlizko_ = true;
      Zmena();
    } else if (!podminka && vzdalenostBlizko_) {
      vzdalenostBlizko_ = false;
      ZmenaZpet();
    }
    NavMesh_Postava* p = komponenty.postava.Get();
    if (p == nullptr || p->PohybUkoncen()) co_return;
    co_await eng::WaitSeconds{objekt != nullptr ? nastaveni.vzdalenost.opakovaniTestu : 0.3f};
  }
}

void NavMesh_PostavaZmenaChovani::OnTriggerEnter(eng::Collider& other) {
  if (nastaveni.testovani == Testovani::Trigger && other.CompareTag(nastaveni.trigger.tag)) Zmena();
}

void NavMesh_PostavaZmenaChovani::OnTriggerExit(eng::Collider& other) {
  if (nastaveni.testovani == Testovani::Trigger && other.CompareTag(nastaveni.trigger.tag)) ZmenaZpet();
}

// Does not look at nastaveni.testovani or touch vzdalenostBlizko_, so outside calls work in each
// mode and the distance test does not notice them.
void NavMesh_PostavaZmenaChovani::Zmena() { ProvedZmenu(false); }

void NavMesh_PostavaZmenaChovani::ZmenaZpet() { ProvedZmenu(true); }

void NavMesh_PostavaZmenaChovani::ProvedZmenu(bool zpet) {
  NavMesh_Postava* p = komponenty.postava.Get();
  if (p == nullptr) return;
  eng::Random& random = GetWorld().GetRandom();

  const std::string& trigger = zpet ? animace.triggerZpet : animace.trigger;
  if (eng::Animator* anim = p->animace.animator.Get(); anim != nullptr && animace.aktivni && trigger != kVypnuto) {
    // The variant goes in before the trigger so that it is already set when the trigger is
    // handled. With pocet = 3 it is 0, 1 or 2.
    if (animace.stav.pocet > 1)
      anim->SetFloat(animace.stav.parameter, static_cast<float>(random.Range(0, animace.stav.pocet)));
    anim->SetTrigger(trigger);
  }

  navmesh::PrehrajZvuk(zpet ? zvuk.zvukZpet : zvuk.zvuk);

  if (eng::NavAgent* a = p->agent.navMeshAgent.Get(); a != nullptr && ulozeno_) {
    if (!zpet && rychlost.aktivni) {
      const float f = random.Range(rychlost.nasobic.x, rychlost.nasobic.y);
      const float g = random.Range(rychlost.nasobic.x, rychlost.nasobic.y);
      // Scaled from the stored speed, not the current one, so repeated changes do not pile up:
      // stored 3.5 with factor 2 gives 7 each time.
      a->speed = f * puvodniRychlost_;
      a->angularSpeed = g * puvodniUhlovaRychlost_;
    } else {
      a->speed = puvodniRychlost_;
      a->angularSpeed = puvodniUhlovaRychlost_;
    }
  }

  const eng::Ref<NavMesh_Manager>& mSmer = zpet ? manager.zpet : manager.novy;
  // With both the kind and the point set switched off, the running behaviour goes on untouched.
  if (chovani.nove != TypChovaniZmena::Vypnuto) {
    const NavMesh_Manager::TypChovani typ = Prevod(zpet ? chovani.zpet : chovani.nove);
    if (manager.aktivni) p->NastavChovani(typ, mSmer);
    else p->NastavChovani(typ);
  } else if (manager.aktivni) {
    p->NastavChovani(mSmer);
  }
}

}  // namespace tabletop
