/*
 * Walks one character over the points of a NavMesh_Manager or at random around itself. Awake
 * resolves the agent's transform, the point set and the speeds, and Start then begins the
 * behaviour through NastavChovani, which replaces the running routine with Trasa or
 * NahodneChozeni. The routines choose targets and set the agent's destination, while Update turns
 * the character, feeds the animator and can halt the agent near its target. UkonciPohyb ends both
 * sides: it stops the routines, disables the agent and sets the flag that Update tests.
 */
#include "navmesh/NavMesh_Postava.h"

#include <limits>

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

namespace {
// In manager.tag this value skips the search by tag; in animace.pohybFloat it skips all work on
// the animator, in Update as well as in RandomizaceRychlosti.
constexpr const char* kVypnuto = "<off>";
constexpr float kCekaniHledani = 0.3f;  // s between searches for tagged positions
}  // namespace

// Settings only. Run state such as tr_ is not copied; the copy's own Awake sets tr_ from its
// agent.
NavMesh_Postava::NavMesh_Postava(const NavMesh_Postava& other)
    : eng::Component(other),
      debug(other.debug),
      manager(other.manager),
      animace(other.animace),
      manualniOtaceni(other.manualniOtaceni),
      agent(other.agent),
      ukonceni(other.ukonceni) {}

bool NavMesh_Postava::AgentZapnuty() const { return agent.navMeshAgent && agent.navMeshAgent->Enabled(); }

void NavMesh_Postava::Awake() {
  if (agent.navMeshAgent) tr_ = &agent.navMeshAgent->GetTransform();
  if (!manager.manager && manager.tag != kVypnuto) {
    if (eng::SceneObject* o = GetWorld().FindWithTag(manager.tag)) manager.manager = o->GetComponent<NavMesh_Manager>();
  }
  // Reached when the tag search is off, finds no object, or finds one without a NavMesh_Manager. A
  // tag set to the off value therefore does not leave the character without a point set if the
  // world has one.
  if (!manager.manager) manager.manager = GetWorld().FindObjectOfType<NavMesh_Manager>();
  RandomizaceRychlosti();
  // The agent would otherwise write the rotation as well and compete with ManualniOtaceni in
  // Update.
  if (manualniOtaceni.aktivni && agent.navMeshAgent) agent.navMeshAgent->updateRotation = false;
}

// One random factor scales speed, turning and acceleration alike, so the character keeps its
// proportions: with r = 1.1 a speed of 3 becomes 3.3. The values are multiplied in place, so a
// second call would scale the already scaled ones.
void NavMesh_Postava::RandomizaceRychlosti() {
  eng::NavAgent* a = agent.navMeshAgent.Get();
  if (a == nullptr) return;
  const float r = GetWorld().GetRandom().Range(agent.rychlost.x, agent.rychlost.y);
  // This generation adjusts the animation before the agent.
  if (eng::Animator* anim = animace.animator.Get(); anim != nullptr && animace.pohybFloat != kVypnuto) {
    navmesh::NahodnyCasAnimace(*anim);
    if (animace.rychlost.rychlostAgenta) anim->speed *= r;
    anim->speed *= animace.rychlost.nasobic;
  }
  a->speed *= r;
  a->angularSpeed *= r;
  a->acceleration *= r;
}

void NavMesh_Postava::Start() { NastavChovani(); }

void NavMesh_Postava::Update() {
  if (pohybUkoncen_) return;
  eng::NavAgent* a = agent.navMeshAgent.Get();
  if (a == nullptr || !tr_) return;
  if (manualniOtaceni.aktivni)
    navmesh::ManualniOtaceni(*tr_, *a, manualniOtaceni.otaceni, manualniOtaceni.rychlost, prevLoc_,
                             GetWorld().GetTime());
  if (eng::Animator* anim = animace.animator.Get(); anim != nullptr && animace.pohybFloat != kVypnuto) {
    float v = a->Velocity().Magnitude();
    // Relative to the agent's already randomised speed: 1.5 m/s at speed 3 gives 0.5. A speed of
    // zero gives 0 instead of a division by zero.
    if (animace.normalizace) v = a->speed > 0 ? v / a->speed : 0;
    anim->SetFloat(animace.pohybFloat, v);
  }
  // Set in both directions every frame, so the agent starts again as soon as a new destination is
  // further away than stopVzdalenost.
  if (agent.stopAgentVCili) a->isStopped = a->RemainingDistance() <= agent.stopVzdalenost;
}

// Only the agent halts. The routine keeps running, so a point that is timed by Cas still gives way
// to the next one.
void NavMesh_Postava::ZastavPohyb() {
  if (agent.navMeshAgent) agent.navMeshAgent->isStopped = true;
}

void NavMesh_Postava::PokracujPohyb() {
  if (agent.navMeshAgent) agent.navMeshAgent->isStopped = false;
}

void NavMesh_Postava::UkonciPohyb() {
  // The routines go first, so none of them can use the agent after it is disabled. While it stays
  // disabled, NastavChovani starts no new routine either.
  StopAllRoutines();
  for (const eng::Ref<eng::Collider>& c : ukonceni.collider)
    if (c) c->SetEnabled(false);
  if (agent.navMeshAgent) agent.navMeshAgent->SetEnabled(false);
  pohybUkoncen_ = true;
  if (ukonceni.zmenTagPoUkonceni) Owner().SetTag(ukonceni.novyTagPoUkonceni);
  navmesh::PrehrajZvuk(ukonceni.zvuk);
}

void NavMesh_Postava::NastavChovani() {
  if (manager.manager) NastavChovani(manager.manager->typChovani, manager.manager);
}

void NavMesh_Postava::NastavChovani(NavMesh_Manager::TypChovani noveChovani) {
  NastavChovani(noveChovani, manager.manager);
}

// novyManager is not stored: a later NastavChovani() without arguments goes back to
// manager.manager.
void NavMesh_Postava::NastavChovani(const eng::Ref<NavMesh_Manager>& novyManager) {
  // The kind stays that of the current point set; only the points come from the new one.
  const NavMesh_Manager* podle = manager.manager ? manager.manager.Get() : novyManager.Get();
  if (podle != nullptr) NastavChovani(podle->typChovani, novyManager);
}

void NavMesh_Postava::NastavChovani(NavMesh_Manager::TypChovani chovani, const eng::Ref<NavMesh_Manager>& m) {
  // This leaves before the stop below, so with the agent absent or disabled a running routine is
  // not touched.
  if (!AgentZapnuty()) return;
  StopAllRoutines();
  // Without a point set there is nothing to walk: the old routine is stopped all the same.
  if (!m) return;
  if (debug.vypisChovani)
    eng::Log::Info(Owner().Name() + ": chovani " +
                   (chovani == NavMesh_Manager::TypChovani::Trasa ? "Trasa" : "NahodneChozeni"));
  if (chovani == NavMesh_Manager::TypChovani::NahodneChozeni) StartRoutine(NahodneChozeni(m));
  else StartRoutine(Trasa(m));
}

// m is taken by value because the routine outlives the call; a reference could dangle after the
// first wait. The Ref is tested again after waits, since the point set may be destroyed meanwhile.
eng::Routine NavMesh_Postava::Trasa(eng::Ref<NavMesh_Manager> m) {
  eng::World& world = GetWorld();
  eng::Random& random = world.GetRandom();
  eng::Ref<eng::NavAgent> a = agent.navMeshAgent;
  while (true) {
    if (!m || !a || !tr_) co_return;
    if (m->trasa.prvniBod != NavMesh_Manager::VyberBodu::Postupne)
      eng::Log::Info("<color=red>!!!!!!!!!!!!!!!!!!!!!! NENI DODELANO</color>");
    // A route without repetition brakes at its targets; for a repeated one the choice is made per
    // target further down.
    if (agent.inteligentniAutoBraking && !m->trasa.cyklujTrasu) a->autoBraking = true;

    for (size_t i = 0; m && i < m->trasa.body.size(); ++i) {
      // Waits below may let the scene change the point set: every access goes through m.
      if (m->trasa.body[i].deaktivuj) continue;

      eng::Transform* vybrana = nullptr;
      if (m->trasa.body[i].vyberPozice == NavMesh_Manager::VyberPozice::Nejblizsi) {
        NavMesh_Manager::Body& b = m->trasa.body[i];
        float nejmensi = 9999.0f;
        for (const eng::Ref<eng::Transform>& p : b.pozice) {
          if (!p) continue;
          float d = eng::Vec3::Distance(p->Position(), tr_->Position());
          if (d < nejmensi) {
            nejmensi = d;
            vybrana = p.Get();
          }
        }
        if (vybrana == nullptr) {
          // Every position is gone: refill from the tag and leave this point for the next pass.
          b.pozice.clear();
          // A copy, because b refers into a list that may change during the wait. The refill
          // indexes through m again for the same reason.
          const std::string tag = b.poziceTag;
          if (tag.empty()) continue;  // nothing could ever refill it
          while (true) {
            std::vector<eng::SceneObject*> objekty = world.FindObjectsWithTag(tag);
            if (!objekty.empty()) {
              if (m && i < m->trasa.body.size())
                for (eng::SceneObject* o : objekty) m->trasa.body[i].pozice.emplace_back(&o->GetTransform());
              break;
            }
            co_await eng::WaitSeconds{kCekaniHledani};
            if (!m) co_return;
          }
          continue;
        }
      } else {
        NavMesh_Manager::Body& b = m->trasa.body[i];
        const std::string tag = b.poziceTag;
        if (b.pozice.empty() && tag.empty()) continue;  // nothing to pick from
        if (!b.pozice.empty()) {
          int index = random.Range(0, static_cast<int>(b.pozice.size()));
          vybrana = b.pozice[static_cast<size_t>(index)].Get();
          if (vybrana == nullptr) {
            // The dead entry leaves the shared list so that it is not drawn again. With a tag, the
            // search below supplies the replacement; the remaining entries are not drawn from in
            // this pass.
            b.pozice.erase(b.pozice.begin() + index);
            if (tag.empty()) continue;  // gone, and no tag to replace it
          }
        }
        if (vybrana == nullptr) {
          while (true) {
            // Unlike the refill for the nearest position, this takes a single object and walks to
            // it in the same pass. Adding it to the list lets later passes draw it without a
            // search.
            if (eng::SceneObject* o = world.FindWithTag(tag)) {
              vybrana = &o->GetTransform();
              if (m && i < m->trasa.body.size()) m->trasa.body[i].pozice.emplace_back(vybrana);
              break;
            }
            co_await eng::WaitSeconds{kCekaniHledani};
            if (!m) co_return;
          }
        }
      }

      if (!m || i >= m->trasa.body.size() || !a || !tr_) co_return;
      // The copy keeps this leg's settings steady through the waits below, even if the list is
      // edited.
      const NavMesh_Manager::Body b = m->trasa.body[i];  // settings of this point, as they are now
      eng::Vec3 cil = vybrana->Position();
      // With an offset of 1.5, X and Z each shift by -1.5 to 1.5 m, so targets fill a square
      // around the position; the height stays.
      cil.x += random.Range(-b.poziceOffset, b.poziceOffset);
      cil.z += random.Range(-b.poziceOffset, b.poziceOffset);
      // Brakes only when the target is the same as the last one, to within about 0.01 mm. Distinct
      // points are passed without slowing down, while a repeated route with one fixed point lets
      // the agent settle there.
      if (agent.inteligentniAutoBraking && m->trasa.cyklujTrasu)
        a->autoBraking = (cil - predchoziCilovaPozice_).SqrMagnitude() < 1e-10f;

      // Polled by hand: a condition wait built in the co_await expression trips g++ 12.
      while (navmesh::CestaSePocita(a)) co_await eng::NextFrame{};
      if (!a) co_return;
      if (a->Enabled()) a->SetDestination(cil);
      predchoziCilovaPozice_ = cil;

      // The same number is metres or seconds, depending on dalsiBodTyp: 2.5 means going on below
      // 2.5 m of remaining distance, or after 2.5 s.
      const float v = random.Range(b.dalsiBod.x, b.dalsiBod.y);
      if (b.dalsiBodTyp == NavMesh_Manager::DalsiBodTyp::Cas) {
        co_await eng::WaitSeconds{v};
      } else {
        while (a && a->PathPending()) co_await eng::WaitSeconds{0.2f};
        // The remaining distance is first read after this pause, so a point that goes on by
        // distance lasts at least 0.4 s, even if the agent already stands close.
        co_await eng::WaitSeconds{0.4f};
        while (a && a->RemainingDistance() >= v) co_await eng::WaitSeconds{0.2f};
      }
      if (!a) co_return;
    }

    if (!m || !m->trasa.cyklujTrasu) co_return;
    const int pocet = m->trasa.pocetCyklu;
    // The first pass is not counted: with pocet 2 and the counter at 0, the route is walked once
    // and then repeated twice, three passes in all.
    if (pocet < 0 || (pocet > 0 && pocetProvedenychCyklu_ >= pocet)) co_return;
    ++pocetProvedenychCyklu_;
    // When every point is skipped, the pass above has no wait at all; this one keeps the loop from
    // spinning within a single frame.
    co_await eng::NextFrame{};
  }
}

eng::Routine NavMesh_Postava::NahodneChozeni(eng::Ref<NavMesh_Manager> m) {
  eng::World& world = GetWorld();
  eng::Random& random = world.GetRandom();
  eng::Ref<eng::NavAgent> a = agent.navMeshAgent;
  while (true) {
    if (!a || !a->Enabled() || !m || !tr_) co_return;
    // Copied anew for each target, so changed settings take effect from the next one.
    const NavMesh_Manager::NahodneChozeni n = m->nahodneChozeni;
    const float v = random.Range(n.dalsiPozice.x, n.dalsiPozice.y);
    const eng::Vec3 pozice = tr_->Position();
    // If all 30 tries miss the mesh, the character's own position is the target, and the next
    // round searches again.
    eng::Vec3 cil = pozice;
    eng::NavSystem& nav = world.Service<eng::NavSystem>();
    for (int pokus = 0; pokus < 30; ++pokus) {
      // The hit is only known to lie on the mesh; unlike NahodnaPoloha, no path to it is checked
      // here.
      if (auto hit = nav.SamplePosition(pozice + random.InsideUnitSphere() * n.rozsahHledani, 1.0f)) {
        cil = hit->position;
        break;
      }
    }
    a->SetDestination(cil);
    if (n.dalsiPoziceTyp == NavMesh_Manager::DalsiBodTyp::Vzdalenost) {
      while (a && a->PathPending()) co_await eng::WaitSeconds{0.2f};
      while (a && a->RemainingDistance() >= v) co_await eng::WaitSeconds{0.2f};
    } else {
      co_await eng::WaitSeconds{v};
    }
    // In the distance mode both waits can be passed without stopping when the target is already
    // near, so this wait ensures that each round gives up at least one frame.
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
