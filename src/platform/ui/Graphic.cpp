#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
  EnsureRectTransform(Owner());
  GetCanvasRenderer();
}

CanvasRenderer& Graphic::GetCanvasRenderer() {
  if (auto* r = GetComponent<CanvasRenderer>()) return *r;
  return Owner().AddComponent<CanvasRenderer>();
}

const CanvasRenderer* Graphic::FindCanvasRenderer() const { return GetComponent<CanvasRenderer>(); }

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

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
  if (!EffectiveGroupState(Owner()).blocksRaycasts) return false;
  RectTransform* rect = GetRectTransform();
  return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb) {
  CanvasRenderer& renderer = GetCanvasRenderer();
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
    if (auto* r = GetComponent<CanvasRenderer>()) r->SetColor(Color::Lerp(from, to, t));
    if (t >= 1) co_return;
  }
}

}  // namespace eng
