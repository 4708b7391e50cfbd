/*
 * Polls the distance between the character and a tagged object and requests a change whenever the
 * comparison with a drawn threshold flips. The first test waits until the object exists and one
 * interval has passed.
 */
#include "navmesh/NavMesh_ZmenaChovaniVzdalenost.h"

#include <limits>

#include "navmesh/NavMesh_Postava_V2.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"

namespace tabletop {

void NavMesh_ZmenaChovaniVzdalenost::Start() {
  Inicializace();
  // Initialisation is already done at this point, so only the polling is left out.
  if (nastaveni.tag.empty()) {
    eng::Log::Warning(Owner().Name() + ": NavMesh_ZmenaChovaniVzdalenost | prazdny tag, vzdalenost se netestuje");
    return;
  }
  StartRoutine(Testuj());
}

eng::Transform* NavMesh_ZmenaChovaniVzdalenost::Hledej() {
  if (!objekt_)
    if (eng::SceneObject* o = GetWorld().FindWithTag(nastaveni.tag)) objekt_ = &o->GetTransform();
  return objekt_.Get();
}

eng::Routine NavMesh_ZmenaChovaniVzdalenost::Testuj() {
  while (!Init()) co_await eng::NextFrame{};
  while (Hledej() == nullptr) co_await eng::NextFrame{};
  prah_ = GetWorld().GetRandom().Range(nastaveni.vzdalenost.x, nastaveni.vzdalenost.y);
  blizko_ = false;
  if (ZivaPostava() == nullptr) co_return;
  co_await eng::WaitSeconds{nastaveni.opakovaniTestu};
  while (true) {
    NavMesh_Postava_V2* p = ZivaPostava();
    if (p == nullptr) co_return;
    eng::Transform* objekt = objekt_ ? objekt_.Get() : Hledej();
    eng::Transform* postava = p->VratTransform() != nullptr ? p->VratTransform() : &p->GetTransform();
    // Infinity makes a missing object fail MensiNez, which switches back, and satisfy VetsiNez,
    // which switches on.
    const float d = objekt != nullptr ? eng::Vec3::Distance(postava->Position(), objekt->Position())
                                      : std::numeric_limits<float>::infinity();
    const bool podminka = nastaveni.porovnani == PorovnaniVzdalenost::MensiNez ? d <= prah_ : d >= prah_;
    if (podminka && !blizko_) {
      // The flag means that the condition holds, so with VetsiNez it is true while the object is
      // far. For MensiNez and a threshold of 7, 6.9 sets it and 7.1 clears it.
      blizko_ = true;
      Zmena();
    } else if (!podminka && blizko_) {
      blizko_ = false;
      ZmenaZpet();
    }
    co_await eng::WaitSeconds{objekt != nullptr ? nastaveni.opakovaniTestu : 0.3f};
  }
}

}  // namespace tabletop
