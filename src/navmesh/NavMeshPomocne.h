#pragma once
// Small pieces both character generations share (NavMesh_Postava_V2 and NavMesh_Postava) and
// the behaviour changes use. Not a component.
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class Animator;
class NavAgent;
class Transform;
class World;
struct Time;
}  // namespace eng

namespace tabletop {

class Zvuk;

namespace navmesh {

// How a character turns by hand (both generations number it alike).
enum class Otaceni { Vypnuto = 0, NaCil = 1, PodleSmeru = 2 };

// One frame of manual rotation of `tr` (the agent's transform):
//   nothing while the destination lies within 0.1 m of the character;
//   NaCil: spherical interpolation toward looking at the destination by dt x rychlost (<= 1);
//   PodleSmeru: v = (position - prevLoc) / dt, prevLoc = position; while v is not zero and the
//   time scale is above zero, linear interpolation toward looking along v by dt x rychlost.
void ManualniOtaceni(eng::Transform& tr, const eng::NavAgent& agent, Otaceni otaceni, float rychlost,
                     eng::Vec3& prevLoc, const eng::Time& time);

// True while the agent lives, is enabled and its path is still being computed.
bool CestaSePocita(const eng::Ref<eng::NavAgent>& agent);

// A point near `pozice` that the agent reaches by a complete path: up to 100 random candidates
// inside the sphere of radius `rozsah`, then `pozice` itself, each taken to the nearest mesh
// point within 1 m. When no candidate works the answer is `pozice`.
eng::Vec3 NahodnaPoloha(eng::World& world, const eng::NavAgent& agent, eng::Vec3 pozice, float rozsah);

// Restarts the animator's current state (layer 0) at a random normalised time.
void NahodnyCasAnimace(eng::Animator& animator);

// Plays the sound effect when one is set (Zvuk::Proved); nothing otherwise.
void PrehrajZvuk(const eng::Ref<Zvuk>& zvuk);

}  // namespace navmesh
}  // namespace tabletop
