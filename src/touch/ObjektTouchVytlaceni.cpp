#include "touch/ObjektTouchVytlaceni.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop {

namespace {

std::vector<eng::Collider*> PevneCollidery(eng::Transform& objekt) {
  std::vector<eng::Collider*> out;
  for (eng::Collider* c : objekt.Owner().GetComponentsInChildren<eng::Collider>())
    if (!c->IsTrigger() && c->InSimulation()) out.push_back(c);
  return out;
}

}  // namespace

ObjektTouchVytlaceni::ObjektTouchVytlaceni(const ObjektTouchVytlaceni& other)
    : eng::Component(other), prekazky(other.prekazky), krok(other.krok), dosah(other.dosah), presah(other.presah) {}

bool ObjektTouchVytlaceni::StojiNaPodkladu(eng::Transform& objekt, eng::Vec3 posun) {
  ObjektTouchPanel* panel = GetComponent<ObjektTouchPanel>();
  if (panel == nullptr || panel->posun.vrstva == eng::layers::kNothing) return true;
  // From a little above the object's base straight down: the surface it stands on, not one
  // above it.
  eng::Vec3 zacatek = objekt.Position() + posun + eng::Vec3{0, 0.05f, 0};
  return eng::physics::Raycast(GetWorld(), zacatek, eng::Vec3::Down(), 2.0f, panel->posun.vrstva).has_value();
}

bool ObjektTouchVytlaceni::Volno(eng::Transform& objekt, eng::Vec3 posun) {
  if (!StojiNaPodkladu(objekt, posun)) return false;
  for (eng::Collider* c : PevneCollidery(objekt))
    for (const eng::Ref<eng::Collider>& jiny : eng::physics::OverlapCollider(GetWorld(), *c, posun, prekazky, presah))
      if (eng::Collider* j = jiny.Get(); j != nullptr && !j->GetTransform().IsChildOf(objekt)) return false;
  return true;
}

std::vector<eng::Collider*> ObjektTouchVytlaceni::Prekazky(eng::Transform& objekt) {
  std::vector<eng::Collider*> out;
  for (eng::Collider* c : PevneCollidery(objekt))
    for (const eng::Ref<eng::Collider>& jiny :
         eng::physics::OverlapCollider(GetWorld(), *c, eng::Vec3::Zero(), prekazky, presah))
      if (eng::Collider* j = jiny.Get();
          j != nullptr && !j->GetTransform().IsChildOf(objekt) && std::find(out.begin(), out.end(), j) == out.end())
        out.push_back(j);
  return out;
}

bool ObjektTouchVytlaceni::Vytlac(eng::Transform& objekt) {
  if (PevneCollidery(objekt).empty() || Volno(objekt, eng::Vec3::Zero())) return false;
  const float pi = std::numbers::pi_v<float>;
  const float k = std::max(krok, 0.001f);
  // Up onto what it reaches into, only when all of that stays put (never onto the car).
  const std::vector<eng::Collider*> vNem = Prekazky(objekt);
  bool nahoru = !vNem.empty() && std::none_of(vNem.begin(), vNem.end(), [](const eng::Collider* c) {
    const eng::Rigidbody* rb = c->Owner().GetComponentInParent<eng::Rigidbody>();
    return rb != nullptr && !rb->IsKinematic();
  });
  // The nearest free distance along smer, known free at r and not at r - k.
  auto nejblize = [&](eng::Vec3 smer, float r) {
    float blizko = r - k, daleko = r;
    for (int j = 0; j < 6; ++j) {
      float stred = (blizko + daleko) * 0.5f;
      (Volno(objekt, smer * stred) ? daleko : blizko) = stred;
    }
    return daleko;
  };
  for (float r = k; r <= dosah + 1e-6f; r += k) {
    // About one step between neighbouring spots of a ring, at least eight, at most 32.
    int smery = std::clamp(static_cast<int>(std::ceil(2 * pi * r / k)), 8, 32);
    for (int i = 0; i < smery; ++i) {
      float uhel = 2 * pi * static_cast<float>(i) / static_cast<float>(smery);
      eng::Vec3 smer{std::sin(uhel), 0, std::cos(uhel)};
      if (!Volno(objekt, smer * r)) continue;
      // The ring is a step wide: the free spot nearest along smer lies within it.
      objekt.SetPosition(objekt.Position() + smer * nejblize(smer, r));
      return true;
    }
    // As near straight up: standing on top of what it was in (the middle of its base over one
    // of those; a box pushed onto a floor's rim, its middle past it, is not standing on it).
    if (nahoru && Volno(objekt, eng::Vec3::Up() * r)) {
      const eng::Vec3 nad = objekt.Position() + eng::Vec3::Up() * nejblize(eng::Vec3::Up(), r);
      const bool stoji = std::any_of(vNem.begin(), vNem.end(), [&](eng::Collider* c) {
        const eng::Bounds b = c->GetBounds();
        return nad.x >= b.Min().x && nad.x <= b.Max().x && nad.z >= b.Min().z && nad.z <= b.Max().z;
      });
      if (stoji) {
        objekt.SetPosition(nad);
        return true;
      }
      nahoru = false;  // higher up it would only float further
    }
  }
  return false;
}

void ObjektTouchVytlaceni::LateUpdate() {
  ObjektTouchPanel* panel = GetComponent<ObjektTouchPanel>();
  eng::Transform* o = panel != nullptr ? panel->Objekt() : nullptr;
  if (o == nullptr) return;
  if (o != objekt_.Get()) {
    objekt_ = o;
    maPozu_ = false;
  }
  const bool zmena =
      !maPozu_ || o->LocalPosition() != pozice_ || o->LocalRotation() != rotace_ || o->LocalScale() != meritko_;
  const eng::Rigidbody* rb = o->Owner().GetComponentInChildren<eng::Rigidbody>();
  const bool staticky = rb == nullptr || rb->IsKinematic();
  bool drzeno = panel->ZmenaVelikostiBezi();
  for (const eng::Touch& t : GetWorld().Service<eng::Input>().Touches()) drzeno = drzeno || t.IsInProgress();
  if (drzeno) {
    // Still in the player's hands: only tell whether it would be moved on release.
    if (zmena && maPozu_) prekryva_ = staticky && !Volno(*o, eng::Vec3::Zero());
    return;
  }
  if (!zmena) return;
  if (maPozu_ && staticky) Vytlac(*o);
  prekryva_ = maPozu_ && staticky && !Volno(*o, eng::Vec3::Zero());  // no free spot within reach
  maPozu_ = true;
  pozice_ = o->LocalPosition();
  rotace_ = o->LocalRotation();
  meritko_ = o->LocalScale();
}

}  // namespace tabletop
