/*
 * Stateless helpers for characters that move with a nav agent: turning, finding a reachable point,
 * and small animation and sound calls. The one value that lives between frames, prevLoc, belongs
 * to the caller, who passes the same variable in again.
 */
#include "navmesh/NavMeshPomocne.h"

#include "audio/Zvuk.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/nav/NavSystem.h"
#include "platform/render/Animator.h"

namespace tabletop::navmesh {

void ManualniOtaceni(eng::Transform& tr, const eng::NavAgent& agent, Otaceni otaceni, float rychlost,
                     eng::Vec3& prevLoc, const eng::Time& time) {
  const eng::Vec3 pozice = tr.Position();
  if (eng::Vec3::Distance(agent.Destination(), pozice) < 0.1f) return;
  const float dt = time.deltaTime;
  // With dt 0.02 and rychlost 5, t is 0.1: each frame covers a tenth of the remaining turn, so it
  // slows towards the end. The clamp keeps a long frame from turning past the target.
  const float t = std::clamp(dt * rychlost, 0.0f, 1.0f);
  switch (otaceni) {
    case Otaceni::NaCil: {
      eng::Quat cil = eng::Quat::LookRotation(agent.Destination() - pozice, eng::Vec3::Up(), tr.Rotation());
      tr.SetRotation(eng::Quat::Slerp(tr.Rotation(), cil, t));
      break;
    }
    case Otaceni::PodleSmeru: {
      // A frame without scaled time has no direction of motion (and nothing to divide by).
      if (dt <= 0) {
        prevLoc = pozice;
        break;
      }
      eng::Vec3 v = (pozice - prevLoc) / dt;
      prevLoc = pozice;
      if (v.SqrMagnitude() >= 1e-10f && time.timeScale > 0) {
        eng::Quat cil = eng::Quat::LookRotation(v, eng::Vec3::Up(), tr.Rotation());
        tr.SetRotation(eng::Quat::Lerp(tr.Rotation(), cil, t));
      }
      break;
    }
    case Otaceni::Vypnuto: break;
  }
}

bool CestaSePocita(const eng::Ref<eng::NavAgent>& agent) {
  return agent && agent->IsActiveAndEnabled() && agent->PathPending();
}

eng::Vec3 NahodnaPoloha(eng::World& world, const eng::NavAgent& agent, eng::Vec3 pozice, float rozsah) {
  eng::NavSystem& nav = world.Service<eng::NavSystem>();
  eng::Random& random = world.GetRandom();
  for (int pokus = 1; pokus <= 101; ++pokus) {
    eng::Vec3 kandidat = pokus <= 100 ? pozice + random.InsideUnitSphere() * rozsah : pozice;
    std::optional<eng::NavHit> hit = nav.SamplePosition(kandidat, 1.0f);
    if (!hit) continue;
    // A point can lie on the mesh and still be cut off from the agent; its path is then not
    // complete and the next candidate is tried.
    if (agent.CalculatePath(hit->position).status == eng::NavPathStatus::Complete) return hit->position;
  }
  return pozice;
}

void NahodnyCasAnimace(eng::Animator& animator) {
  eng::AnimatorStateInfo stav = animator.GetCurrentAnimatorStateInfo(0);
  if (stav.name.empty()) return;
  // The random start time keeps characters that share an animation from moving in step.
  animator.Play(stav.name, 0, animator.GetWorld().GetRandom().Value());
}

void PrehrajZvuk(const eng::Ref<Zvuk>& zvuk) {
  if (Zvuk* z = zvuk.Get()) z->Proved();
}

}  // namespace tabletop::navmesh
