#include "game/Enemak.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/physics/Physics.h"

namespace tabletop {

void Enemak::Awake() {
  eng::NavAgent* a = agent.Get();
  if (a == nullptr) return;
  eng::Transform& tr = a->GetTransform();
  const eng::Vec3 pozice = tr.Position();
  std::optional<eng::RaycastHit> hit =
      eng::physics::Raycast(GetWorld(), pozice + eng::Vec3{0, 10, 0}, eng::Vec3::Down(), eng::kInfinity, vrstva);
  if (!hit) return;
  const eng::Vec3 cil{pozice.x, hit->point.y, pozice.z};
  // Without a mesh under it yet (the floor's mesh builds on the next navigation step) the warp
  // is refused; the agent then takes the moved transform as its start point.
  if (!a->Warp(cil)) tr.SetPosition(cil);
}

void Enemak::Update() {
  eng::NavAgent* a = agent.Get();
  if (a == nullptr) return;
  const float uhel = a->Velocity().Magnitude() * GetWorld().GetTime().deltaTime * 1000.0f;
  if (uhel == 0) return;
  // One turn for all the wheels, as Rotate about their own X axes would make it for each.
  const eng::Quat otoceni = eng::Quat::Euler(uhel, 0, 0);
  for (const eng::Ref<eng::Transform>& kolo : kola)
    if (kolo) kolo->SetLocalRotation(kolo->LocalRotation() * otoceni);
}

}  // namespace tabletop
