// The behaviour routines of NavMesh_Postava_V2: route, random walk and flight. All waits run in
// scaled time. The behaviour components are shared scene data, read through their Ref after
// every wait (they may be edited or destroyed meanwhile).
#include <algorithm>

#include "navmesh/NavMesh_ChovaniNahodneChozeni.h"
#include "navmesh/NavMesh_ChovaniTrasa.h"
#include "navmesh/NavMesh_ChovaniUtek.h"
#include "navmesh/NavMesh_Postava_V2.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type

namespace tabletop {

namespace {
constexpr float kCekaniHledani = 0.3f;  // s between searches for tagged positions
// Seconds between checks of the path and the remaining distance, so an arrival may be noticed up
// to this much late.
constexpr float kTestVzdalenosti = 0.2f;
}  // namespace

// Visits the targets of B in list order; each pass picks one position per target, sends the agent
// there and waits for the target's own condition. Dead positions are removed and refilled in B
// itself, so every character sharing the route sees the result.
eng::Routine NavMesh_Postava_V2::Trasa(eng::Ref<NavMesh_ChovaniTrasa> B) {
  using Trasa = NavMesh_ChovaniTrasa;
  eng::World& world = GetWorld();
  eng::Random& random = world.GetRandom();
  eng::Ref<eng::NavAgent> a = agent.navMeshAgent;
  if (!B || !a || !tr_) co_return;
  int provedeneCykly = 0;
  B->init.Invoke();
  // The handlers of init may have destroyed the behaviour.
  if (!B) co_return;

  const int pocetCilu = static_cast<int>(B->cil.size());
  int index = 0;
  switch (B->prvni) {
    case Trasa::CilVyber::Postupne: break;
    case Trasa::CilVyber::Nahodny: index = random.Range(0, pocetCilu); break;
    case Trasa::CilVyber::Nejblizsi:
      eng::Log::Info("<color=red>!!!!!!!!!!!!!!!!!!!!!! NEJBLIZSI NENI DODELANO</color>");
      break;
    // With 4 targets an index of 9 becomes 3 and -2 becomes 0. The inner max keeps the upper bound
    // from falling below the lower one when the list is empty.
    case Trasa::CilVyber::Konkretni: index = std::clamp(B->indexKonkretni, 0, std::max(0, pocetCilu - 1)); break;
  }

  while (true) {
    // The behaviour and the list size are tested at every step, because the list may shrink or
    // vanish during the waits below.
    for (size_t i = static_cast<size_t>(index); B && i < B->cil.size(); ++i) {
      if (B->cil[i].deaktivuj || B->cil[i].pozice.pozice.empty()) continue;

      eng::Transform* vybrana = nullptr;
      {
        Trasa::PoziceNastaveni& p = B->cil[i].pozice;
        // Copied because p points into the list, which may change during a wait. After a wait the
        // code goes through B->cil[i] again and leaves p alone.
        const std::string tag = p.tag;
        if (p.vyber == Trasa::PoziceVyber::Nejblizsi) {
          float nejmensi = 9999.0f;
          for (const eng::Ref<eng::Transform>& t : p.pozice) {
            if (!t) continue;
            const float d = eng::Vec3::Distance(t->Position(), tr_->Position());
            if (d < nejmensi) {
              nejmensi = d;
              vybrana = t.Get();
            }
          }
          if (vybrana == nullptr) {
            // All gone: refill from the tag and leave this target for the next pass.
            p.pozice.clear();
            // The list stays empty, so the test at the top of the loop skips this target on later
            // passes.
            if (tag.empty()) continue;  // nothing could ever refill it
            // The route stands at this target until some object carries the tag.
            while (true) {
              std::vector<eng::SceneObject*> objekty = world.FindObjectsWithTag(tag);
              if (!objekty.empty()) {
                if (B && i < B->cil.size())
                  for (eng::SceneObject* o : objekty) B->cil[i].pozice.pozice.emplace_back(&o->GetTransform());
                break;
              }
              co_await eng::WaitSeconds{kCekaniHledani};
              if (!B) co_return;
            }
            continue;
          }
        } else {
          const int k = random.Range(0, static_cast<int>(p.pozice.size()));
          vybrana = p.pozice[static_cast<size_t>(k)].Get();
          if (vybrana == nullptr) {
            // The dead entry is dropped for good, and with a tag the first object found takes its
            // place. Without one, the remaining positions stay for the next pass.
            p.pozice.erase(p.pozice.begin() + k);
            if (tag.empty()) continue;  // gone, and no tag to replace it: skipped
            while (true) {
              if (eng::SceneObject* o = world.FindWithTag(tag)) {
                vybrana = &o->GetTransform();
                if (B && i < B->cil.size()) B->cil[i].pozice.pozice.emplace_back(vybrana);
                break;
              }
              co_await eng::WaitSeconds{kCekaniHledani};
              if (!B) co_return;
            }
          }
        }
      }
      // No wait lies between choosing vybrana and reading its position, so the raw pointer is
      // still valid here.
      if (!B || i >= B->cil.size() || !a || !tr_) co_return;
      // A copy, so the waits below need neither B nor an unchanged list.
      const Trasa::CilNastaveni c = B->cil[i];  // this target's settings as they are now

      const eng::Vec3 cil = vybrana->Position();
      // Braking is also on when the target lies where the previous one did, as on a route with a
      // single position. The comparison works because the position is stored below without its
      // random offset.
      a->autoBraking = (cil - predchoziCilovaPozice_).SqrMagnitude() < 1e-10f || c.autoZastav;
      while (navmesh::CestaSePocita(a)) co_await eng::NextFrame{};
      if (!a) co_return;
      OpravaPozice();
      if (a->Enabled()) {
        // An offset of 0.5 spreads the destinations over a square 1 m wide around the target.
        const float ox = random.Range(-c.pozice.offset, c.pozice.offset);
        const float oz = random.Range(-c.pozice.offset, c.pozice.offset);
        a->SetDestination(cil + eng::Vec3{ox, 0, oz});
        cilNastaven_ = true;
      }
      predchoziCilovaPozice_ = cil;

      // The meaning depends on the type: 1.5 drawn from (1, 2) is a remaining distance for
      // Vzdalenost and seconds for Cas. Manualni does not use it.
      const float v = random.Range(c.dalsi.hodnota.x, c.dalsi.hodnota.y);
      switch (c.dalsi.typ) {
        case Trasa::CilTypDalsi::Vzdalenost:
          while (a && a->PathPending()) co_await eng::WaitSeconds{kTestVzdalenosti};
          while (a && a->RemainingDistance() >= v) co_await eng::WaitSeconds{kTestVzdalenosti};
          break;
        case Trasa::CilTypDalsi::Cas: co_await eng::WaitSeconds{v}; break;
        case Trasa::CilTypDalsi::Manualni:
          while (!dalsiCilManualni_) co_await eng::NextFrame{};
          // Consuming the signal makes the next manual target wait again. Being a flag, it counts
          // several early signals as one.
          dalsiCilManualni_ = false;
          break;
      }
      if (!a) co_return;
    }

    if (!B || !B->cykly.aktivni) co_return;
    const int pocet = B->cykly.pocet;
    // pocet counts repetitions after the first pass: 2 gives three passes, 0 repeats without end
    // and a negative number gives no repetition. The counter is local, so each start of the route
    // counts afresh.
    if (pocet < 0 || (pocet > 0 && provedeneCykly >= pocet)) co_return;
    ++provedeneCykly;
    // Gives control back even when every target was skipped; without it an endless route of such
    // targets would freeze the game.
    co_await eng::NextFrame{};
    index = 0;  // repetitions start at the first target, whatever the first pass began with
  }
}

eng::Routine NavMesh_Postava_V2::NahodneChozeni(eng::Ref<NavMesh_ChovaniNahodneChozeni> R) {
  using CilTypDalsi = NavMesh_ChovaniNahodneChozeni::CilTypDalsi;
  eng::World& world = GetWorld();
  eng::Random& random = world.GetRandom();
  eng::Ref<eng::NavAgent> a = agent.navMeshAgent;
  if (!R) co_return;
  R->init.Invoke();
  while (true) {
    if (!R || !a || !a->Enabled() || !tr_) co_return;
    // Copies serve the whole step, since R may be destroyed during its waits.
    const NavMesh_ChovaniNahodneChozeni::HledaniNastaveni hledani = R->hledani;
    const NavMesh_ChovaniNahodneChozeni::DalsiCilNastaveni dalsi = R->dalsi;
    // A set position keeps the walk around one spot; otherwise the centre moves with the
    // character, which may wander off.
    const eng::Vec3 stred = hledani.pozice ? hledani.pozice->Position() : tr_->Position();
    const float v = random.Range(dalsi.hodnota.x, dalsi.hodnota.y);
    const eng::Vec3 cil = navmesh::NahodnaPoloha(world, *a, stred, hledani.rozsah);
    a->autoBraking = R->autoZastav;
    OpravaPozice();
    a->SetDestination(cil);
    cilNastaven_ = true;
    if (dalsi.typ == CilTypDalsi::Cas) {
      co_await eng::WaitSeconds{v};
    } else if (dalsi.typ == CilTypDalsi::Manualni) {
      // Not offered for the random walk; taken as the route takes it.
      while (!dalsiCilManualni_) co_await eng::NextFrame{};
      dalsiCilManualni_ = false;
    } else {
      while (a && a->PathPending()) co_await eng::WaitSeconds{kTestVzdalenosti};
      while (a && a->RemainingDistance() >= v) co_await eng::WaitSeconds{kTestVzdalenosti};
    }
    co_await eng::WaitSeconds{random.Range(dalsi.cekej.x, dalsi.cekej.y)};
    // Keeps at least one frame between targets even when the waits are zero.
    co_await eng::NextFrame{};
  }
}

eng::Routine NavMesh_Postava_V2::Utek(eng::Ref<NavMesh_ChovaniUtek> U) {
  eng::Ref<eng::NavAgent> a = agent.navMeshAgent;
  if (!U) co_return;
  U->init.Invoke();
  if (!a || !a->Enabled()) co_return;
  while (true) {
    if (!U || !a || !tr_) co_return;
    // A threat that is absent (or destroyed) is looked up again by its tag; meanwhile it is far.
    eng::Transform* hrozba = U->Hrozba();
    // With utek = 5 a threat 5.2 away only leads to another test later, while one exactly 5 away
    // starts the flight.
    if (hrozba == nullptr || eng::Vec3::Distance(tr_->Position(), hrozba->Position()) > U->vzdalenost.utek) {
      co_await eng::WaitSeconds{U->vzdalenost.opakovaniTestu};
      continue;
    }
    // The previous point goes in and is replaced, which keeps two flights in a row from aiming at
    // the same place. The threat is not tested again until the remaining distance drops below
    // vzdalenost.cil.
    predchoziPoint_ = BodUteku(tr_->Position(), hrozba->Position(), predchoziPoint_);
    a->autoBraking = U->autoZastav;
    OpravaPozice();
    a->SetDestination(predchoziPoint_);
    cilNastaven_ = true;
    while (navmesh::CestaSePocita(a)) co_await eng::NextFrame{};
    while (U && a && a->RemainingDistance() >= U->vzdalenost.cil) co_await eng::WaitSeconds{0.5f};
    co_await eng::NextFrame{};
    // A disabled agent ends the flight; enabling it again does not resume it, a new NastavChovani
    // does.
    if (!a || !a->Enabled()) co_return;
  }
}

}  // namespace tabletop
