/*
 * Adds up frame time while the character lives and requests a change, then the change back, as the
 * sum passes two drawn times.
 */
#include "navmesh/NavMesh_ZmenaChovaniCas.h"

#include "navmesh/NavMesh_Postava_V2.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"

namespace tabletop {

void NavMesh_ZmenaChovaniCas::Start() {
  Inicializace();
  StartRoutine(Pocitej());
}

eng::Routine NavMesh_ZmenaChovaniCas::Pocitej() {
  while (!Init()) co_await eng::NextFrame{};
  eng::Random& random = GetWorld().GetRandom();
  float t = 0;
  prepnuto_ = false;
  const float a = random.Range(nastaveni.aktivni.cas.x, nastaveni.aktivni.cas.y);
  const float b = random.Range(nastaveni.neaktivni.cas.x, nastaveni.neaktivni.cas.y);
  while (ZivaPostava() != nullptr) {
    t += GetWorld().GetTime().deltaTime;
    // With a = 5 and b = 8 it switches on at 5 s and back at 8 s; cycling repeats that every 8 s
    // or so, otherwise t stays past b.
    if (nastaveni.aktivni.aktivni && !prepnuto_ && t >= a && t < b) {
      prepnuto_ = true;
      Zmena();
    }
    if (nastaveni.neaktivni.aktivni && prepnuto_ && t >= b) {
      prepnuto_ = false;
      ZmenaZpet();
      if (nastaveni.cykluj) t = 0;
    }
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
