/*
 * Decides from platform and quality level whether an object is hidden, and switches it together
 * with an optional counterpart.
 */
#include "quality/KvalitaObjekt_V2.h"

#include "input/PlatformyManager.h"
#include "quality/KvalitaSystem.h"

namespace tabletop {

void KvalitaZobraz(eng::SceneObject& normalni, eng::SceneObject* invertni, bool zobraz) {
  normalni.SetActive(zobraz);
  if (invertni) invertni->SetActive(!zobraz);
}

void KvalitaObjekt_V2::Start() {
  if (autoProved) Proved();
}

void KvalitaObjekt_V2::Proved() {
  // The fallback is stored in the component, so the dereferences below have an object to work on.
  if (komponenty.normalni.Get() == nullptr) komponenty.normalni = eng::Ref<eng::SceneObject>(&Owner());
  const bool desktop = PlatformyManager::MamDesktop();
  const KvalitaSystem* ks = KvalitaSystem::instance.Get();
  // Without a quality system the level is 0, so a minimum of 1 or more hides the object.
  const int stupen = ks ? ks->StupenGrafiky() : 0;
  const bool schovej = (nastaveni.omezeni == Omezeni::Desktop && !desktop) ||
                       (nastaveni.omezeni == Omezeni::Mobil && desktop) || stupen < nastaveni.minimalniStupenGrafiky;
  if (schovej) KvalitaZobraz(*komponenty.normalni, komponenty.invertni.Get(), false);
  else if (nastaveni.umozniZobrazeni) KvalitaZobraz(*komponenty.normalni, komponenty.invertni.Get(), true);
}

}  // namespace tabletop
