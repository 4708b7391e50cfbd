/*
 * Hides or shows an object and its optional counterpart by platform restriction and quality level,
 * without asking which platform is running.
 */
#include "quality/KvalitaObjekt.h"

#include "quality/KvalitaSystem.h"

namespace tabletop {

void KvalitaObjekt::Start() {
  if (autoProved) Proved();
}

void KvalitaObjekt::Proved() {
  if (objekt.Get() == nullptr) objekt = eng::Ref<eng::SceneObject>(&Owner());
  const KvalitaSystem* ks = KvalitaSystem::instance.Get();
  const int stupen = ks ? ks->StupenGrafiky() : 0;
  const bool schovej = omezeni == Omezeni::Desktop || stupen < minimalniStupenGrafiky;
  // Without umozniZobrazeni, an object hidden at a low level stays hidden when the level rises.
  if (schovej) KvalitaZobraz(*objekt, objektInvertni.Get(), false);
  else if (umozniZobrazeni) KvalitaZobraz(*objekt, objektInvertni.Get(), true);
}

}  // namespace tabletop
