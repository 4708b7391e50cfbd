/*
 * Moves a transform under a new parent and then applies the optional position and rotation. Proved
 * is the entry point: it either calls NastavParent directly or starts a routine that calls it once
 * a tagged object is found.
 */
#include "touch/ParentTransform.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"

namespace tabletop {

void ParentTransform::Awake() {
  // Filled in before Proved can run below, since NastavParent returns silently without a
  // transform.
  if (!transform) transform = eng::Ref<eng::Transform>(GetTransform());
  if (autoProved == TypAutoProved::PriVytvoreni) Proved();
}

void ParentTransform::Start() {
  if (autoProved == TypAutoProved::PrvniSnimek) Proved();
}

void ParentTransform::Proved() {
  if (hledejParent.aktivni) {
    // Without this, an older search could still be waiting and re-parent the object a second time.
    StopRoutine(hledani_);
    hledani_ = StartRoutine(HledejParent());
  } else {
    NastavParent();
  }
}

eng::Routine ParentTransform::HledejParent() {
  for (;;) {
    if (eng::SceneObject* o = GetWorld().FindWithTag(hledejParent.tag)) {
      parent = eng::Ref<eng::Transform>(o->GetTransform());
      NastavParent();
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

void ParentTransform::NastavParent() {
  eng::Transform* t = transform.Get();
  if (t == nullptr) return;
  if (!parent) {
    eng::Log::Warning("ParentTransform: " + Name() + " nema parent");
    return;
  }
  // Parent first: the local values below are relative to it, and they override the pose kept by
  // zachovejTransformaci.
  t->SetParent(parent.Get(), zachovejTransformaci);
  if (pozice.aktivni) {
    if (pozice.lokalni) t->SetLocalPosition(pozice.pozice);
    else t->SetPosition(pozice.pozice);
  }
  if (rotace.aktivni) {
    if (rotace.lokalni) t->SetLocalRotation(eng::Quat::Euler(rotace.rotace));
    else t->SetRotation(eng::Quat::Euler(rotace.rotace));
  }
}

}  // namespace tabletop
