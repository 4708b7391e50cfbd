#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

void Graphic::Awake() {
  EnsureRectTransform(Owner());
  GetCanvasRenderer();
}

void Graphic::OnEnable() { GetWorld().Service<UiSystem>().Register(this); }
void Graphic::OnDisable() { GetWorld().Service<UiSystem>().Unregister(this); }

CanvasRenderer& Graphic::GetCanvasRenderer() {
  if (auto* r = const_cast<CanvasRenderer*>(FindCanvasRenderer())) return *r;
  CanvasRenderer& added = Owner().AddComponent<CanvasRenderer>();
  renderer_ = Ref<CanvasRenderer>(&added);
  return added;
}

const CanvasRenderer* Graphic::FindCanvasRenderer() const {
  if (CanvasRenderer* r = renderer_.Get(); r != nullptr && &r->Owner() == &Owner()) return r;
  CanvasRenderer* found = GetComponent<CanvasRenderer>();
  renderer_ = Ref<CanvasRenderer>(found);
  return found;
}

RectTransform* Graphic::GetRectTransform() const {
  if (RectTransform* r = rect_.Get(); r != nullptr && &r->Owner() == &Owner()) return r;
  RectTransform* found = GetComponent<RectTransform>();
  rect_ = Ref<RectTransform>(found);
  return found;
}

Canvas* Graphic::GetCanvas() const {
  Canvas* nearest = GetComponentInParent<Canvas>();
  return nearest != nullptr ? nearest->RootCanvas() : nullptr;
}

Color Graphic::FinalColor() const {
  Color c = color;
  if (const CanvasRenderer* r = FindCanvasRenderer()) c = c * r->GetColor();
  c.a *= EffectiveGroupState(Owner()).alpha;
  return c;
}

bool Graphic::IsRaycastHit(Vec2 screenPoint) const {
  if (!raycastTarget || !IsActiveAndEnabled()) return false;
  if (const CanvasRenderer* r = FindCanvasRenderer(); r != nullptr && r->cull) return false;
  // The rectangle first: most graphics miss, and the canvas-group walk is only needed for hits.
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr || !rect->ContainsScreenPoint(screenPoint)) return false;
  return EffectiveGroupState(Owner()).blocksRaycasts;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb) {
  // Awake gave the graphic its renderer; without one (removed, or the object being torn
  // down) there is nothing to fade, and nothing is added here.
  auto* found = const_cast<CanvasRenderer*>(FindCanvasRenderer());
  if (found == nullptr) return;
  CanvasRenderer& renderer = *found;
  Color from = renderer.GetColor();
  if (!useRgb && !useAlpha) return;
  Color to{useRgb ? target.r : from.r, useRgb ? target.g : from.g, useRgb ? target.b : from.b,
           useAlpha ? target.a : from.a};
  fade_.Stop();
  if (duration <= 0 || !Owner().ActiveInHierarchy()) {
    renderer.SetColor(to);
    return;
  }
  fade_ = StartRoutine(FadeRoutine(from, to, duration, ignoreTimeScale));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color{1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

Routine Graphic::FadeRoutine(Color from, Color to, float duration, bool ignoreTimeScale) {
  // Steps start with the next frame, so a fade started in the middle of a frame (two state
  // changes of a selectable in one frame) spends none of this frame's time.
  float elapsed = 0;
  while (true) {
    co_await NextFrame{};
    const Time& time = GetWorld().GetTime();
    elapsed += ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    float t = mathf::Clamp01(elapsed / duration);
    // Frame times summed in float fall short of the duration by an ulp or so.
    if (t > 1 - 1e-5f) t = 1;
    if (auto* r = const_cast<CanvasRenderer*>(FindCanvasRenderer())) r->SetColor(Color::Lerp(from, to, t));
    if (t >= 1) co_return;
  }
}

}  // namespace eng
