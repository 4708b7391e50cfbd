/*
 * Pulls a camera in along a ray from its parent object when a foreign collider is in the way,
 * working in LateUpdate from the local position that Awake stored.
 */
#include "game/KameraAuta.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace tabletop {

namespace {
bool PatriK(const eng::SceneObject* o, const eng::SceneObject* koren) {
  for (; o != nullptr; o = o->Parent())
    if (o == koren) return true;
  return false;
}
}  // namespace

// Taken once, because LateUpdate overwrites the position this is read from.
void KameraAuta::Awake() { pozice_ = GetTransform().LocalPosition(); }

void KameraAuta::LateUpdate() {
  const eng::Camera* kamera = Owner().GetComponent<eng::Camera>();
  eng::SceneObject* autoObjekt = Owner().Parent();
  if (kamera == nullptr || !kamera->Enabled() || autoObjekt == nullptr) return;
  const eng::Transform& a = autoObjekt->GetTransform();
  const eng::Vec3 od = a.TransformPoint(bodNaAute);
  const eng::Vec3 cil = a.TransformPoint(pozice_);
  const eng::Vec3 cesta = cil - od;
  const float delka = cesta.Magnitude();
  eng::Vec3 poloha = cil;
  if (delka > 1e-4f) {
    const eng::Vec3 smer = cesta / delka;
    // Nearest first: the car's own colliders (the ray starts inside its body) are skipped.
    for (const eng::RaycastHit& hit : eng::physics::RaycastAll(GetWorld(), od, smer, delka + odstup)) {
      if (PatriK(hit.Object(), autoObjekt)) continue;
      // A hit nearer than odstup gives 0, not a point behind od.
      poloha = od + smer * std::fmax(0.0f, hit.distance - odstup);
      break;
    }
  }
  GetTransform().SetPosition(poloha);
}

}  // namespace tabletop
