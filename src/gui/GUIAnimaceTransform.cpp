/*
 * Moves or scales one UI element each frame around the pose it had in Start. Update computes every
 * result from that recorded pose, not from the current one, so nothing accumulates, and other
 * writes to the same property are overwritten while it is active.
 */
#include "gui/GUIAnimaceTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace tabletop {

void GUIAnimaceTransform::Start() {
  eng::RectTransform* rt = GetComponent<eng::RectTransform>();
  if (rt == nullptr) return;
  rt_ = eng::Ref<eng::RectTransform>(*rt);
  const eng::Vec2 p = rt->AnchoredPosition();
  puvodniTranslate_ = {p.x, p.y, 0};
  puvodniScale_ = GetTransform().LocalScale();
  casKrivka_ = offsetAnimace;
  // Measured once; curves changed later still loop over this length.
  if (typAnimace == TypAnimace::Krivky) krivkaDelka_ = std::max(krivkaX.EndTime(), krivkaY.EndTime());
}

void GUIAnimaceTransform::Update() {
  eng::RectTransform* rt = rt_.Get();
  if (rt == nullptr) return;
  if (!aktivni) {
    if (vratTranslate) rt->SetAnchoredPosition({puvodniTranslate_.x, puvodniTranslate_.y});
    if (vratScale) GetTransform().SetLocalScale(puvodniScale_);
    return;
  }
  const eng::Time& time = GetWorld().GetTime();
  cas_ = static_cast<float>(unscaledTime ? time.unscaledTime : time.time);
  // The phase comes from the world clock, so elements with equal settings move in step and a spell
  // of inactivity does not shift it.
  animace_ = offsetHodnoty + rozsahAnimace * std::sin(cas_ * rychlostAnimace + offsetAnimace);
  switch (typAnimace) {
    case TypAnimace::Horizontalni:
      rt->SetAnchoredPosition({puvodniTranslate_.x + animace_, puvodniTranslate_.y});
      break;
    case TypAnimace::Vertikalni: rt->SetAnchoredPosition({puvodniTranslate_.x, puvodniTranslate_.y + animace_}); break;
    case TypAnimace::Scale:
      GetTransform().SetLocalScale({puvodniScale_.x + animace_, puvodniScale_.y + animace_, puvodniScale_.z});
      break;
    case TypAnimace::Krivky: {
      casKrivka_ += (unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * rychlostAnimace;
      // The overshoot is dropped: with length 1, 1.03 becomes 0, not 0.03. offsetAnimace therefore
      // shifts only the first pass.
      if (casKrivka_ >= krivkaDelka_) casKrivka_ = 0;
      rt->SetAnchoredPosition({puvodniTranslate_.x + krivkaX.Evaluate(casKrivka_) * rozsahAnimace,
                               puvodniTranslate_.y + krivkaY.Evaluate(casKrivka_) * rozsahAnimace});
      break;
    }
  }
}

}  // namespace tabletop
