/*
 * Resolves the leader, follower and pivot in a start routine, then moves the pivot to the leader's
 * pose in each LateUpdate while following is on. The follower itself is placed directly only when
 * following begins; after that it moves through the pivot.
 */
#include "touch/KopirujTransform_V2.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace tabletop {

void KopirujTransform_V2::Start() { StartRoutine(Najdi()); }

eng::Routine KopirujTransform_V2::Najdi() {
  if (ridici.najdi.aktivni) co_await CekejNaTag(ridici.najdi.tag, &ridici.objekt);
  if (rizeny.najdi.aktivni) co_await CekejNaTag(rizeny.najdi.tag, &rizeny.objekt);
  // Runs after both searches because the follower may only be known once its tag is found.
  if (!rizeny.parent) rizeny.parent = rizeny.objekt;
  pivotUrcen_ = true;
}

eng::Routine KopirujTransform_V2::CekejNaTag(std::string tag, eng::Ref<eng::Transform>* cil) {
  for (;;) {
    if (eng::SceneObject* o = GetWorld().FindWithTag(tag)) {
      *cil = eng::Ref<eng::Transform>(o->GetTransform());
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

// Moving the pivot drags along a follower parented to it, so the follower's world pose is read
// first and put back afterwards.
void KopirujTransform_V2::NastavOffsetPivotu() {
  eng::Transform& rizeny_ = *rizeny.objekt;
  eng::Transform& pivot = *rizeny.parent;
  const eng::Vec3 pozice = rizeny_.Position();
  const eng::Quat rotace = rizeny_.Rotation();
  pivot.SetPositionAndRotation(ridici.objekt->Position(), ridici.objekt->Rotation());
  rizeny_.SetPositionAndRotation(pozice, rotace);
}

void KopirujTransform_V2::LateUpdate() {
  // A pivot that was set and is gone counts as missing, as the leader and follower do.
  if (!ridici.objekt || !rizeny.objekt || !pivotUrcen_ || !rizeny.parent) return;
  if (!aktivni) {
    // Makes the next switch-on align the pivot again, from wherever the follower is by then.
    provedeno_ = false;
    return;
  }
  if (!provedeno_) {
    NastavOffsetPivotu();
    provedeno_ = true;
  }
  eng::Transform& pivot = *rizeny.parent;
  const eng::Transform& vedouci = *ridici.objekt;
  // At speed 10 a 0.02 s frame covers 0.2 of the remaining way; frames of 0.1 s or longer reach
  // the target without overshooting.
  const float krok = eng::mathf::Clamp01(lerp.rychlost * GetWorld().GetTime().deltaTime);
  if (transformace.pozice) {
    const eng::Vec3 cil = vedouci.Position() + rizeny.offset.pozice;
    pivot.SetPosition(lerp.aktivni ? eng::Vec3::Lerp(pivot.Position(), cil, krok) : cil);
  }
  if (transformace.rotace) {
    const eng::Quat cil = vedouci.Rotation() * eng::Quat::Euler(rizeny.offset.rotace);
    pivot.SetRotation(lerp.aktivni ? eng::Quat::Lerp(pivot.Rotation(), cil, krok) : cil);
  }
}

}  // namespace tabletop
