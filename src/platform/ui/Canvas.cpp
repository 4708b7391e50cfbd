/*
 * Sizes and places the root canvas to cover the screen, and combines the canvas groups that affect
 * an object. Enabling a canvas registers it with UiSystem and lays it out at once; for a nested
 * canvas UpdateLayout returns early and leaves its transform and scaleFactor_ alone.
 * EffectiveGroupState does not depend on the layout and reads the groups UiSystem holds.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

Canvas* Canvas::RootCanvas() const {
  // The walk runs to the top and overwrites root at each enabled canvas, so the outermost wins;
  // null when none at or above is enabled.
  Canvas* root = nullptr;
  for (SceneObject* o = &Owner(); o != nullptr; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) root = c;
  return root;
}

bool Canvas::IsRootCanvas() const {
  // Starts at the parent, so this canvas's own enabled state plays no part.
  for (SceneObject* o = Owner().Parent(); o != nullptr; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) return false;
  return true;
}

RectTransform& Canvas::GetRectTransform() const { return EnsureRectTransform(Owner()); }

void Canvas::Awake() {
  EnsureRectTransform(Owner());
  GetWorld().Service<UiSystem>().Track(this);
}

void Canvas::OnEnable() {
  GetWorld().Service<UiSystem>().Register(this);
  UpdateLayout();
}

void Canvas::OnDisable() { GetWorld().Service<UiSystem>().Unregister(this); }

void Canvas::OnTransformParentChanged() {
  if (IsActiveAndEnabled()) UpdateLayout();
}

void Canvas::UpdateLayout() {
  if (!IsRootCanvas()) return;
  Vec2 screen = GetWorld().Service<UiSystem>().ScreenSize();
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  float scale = scaler != nullptr && scaler->Enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
  // The negated test also turns NaN into 1, besides zero and negative scales; the division below
  // needs a positive value.
  if (!(scale > 0)) scale = 1;
  scaleFactor_ = scale;

  RectTransform& rect = GetRectTransform();
  Transform& t = GetTransform();
  // A 1920 x 1080 screen at scale 2 gives 960 x 540, which the scale of 2 brings back to full
  // size.
  Vec2 size = screen / scale;
  // The root canvas covers the screen whatever its parents do: its world pose is set
  // directly, its local scale undoes the parents' scale.
  if (!(rect.AnchorMin() == Vec2{0, 0}) || !(rect.AnchorMax() == Vec2{0, 0})) rect.SetAnchors({0, 0}, {0, 0});
  if (!(rect.Pivot() == Vec2{0.5f, 0.5f})) rect.SetPivot({0.5f, 0.5f});
  if (!(rect.SizeDelta() == size)) rect.SetSizeDelta(size);
  Vec3 parentScale = Owner().Parent() != nullptr ? Owner().Parent()->GetTransform().LossyScale() : Vec3::One();
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
  // Under a parent scaled 0.5, a scale of 2 needs a local scale of 4. A parent axis of 0 leaves
  // the scale undivided.
  Vec3 localScale{safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), safeDiv(scale, parentScale.z)};
  if (!(t.LocalScale() == localScale)) t.SetLocalScale(localScale);
  if (!(t.Rotation() == Quat::Identity())) t.SetRotation(Quat::Identity());
  Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  if (Vec3::Distance(t.Position(), centre) > 1e-4f) t.SetPosition(centre);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
      // Averaging in log space keeps a screen twice as wide and half as high at scale 1 for
      // match 0.5, which a linear average would not.
      float logW = std::log2(screen.x / referenceResolution.x);
      float logH = std::log2(screen.y / referenceResolution.y);
      float m = mathf::Clamp01(matchWidthOrHeight);
      // For 1600 x 600 against 800 x 600, logW is 1 and logH is 0: match 0 yields 2, match 1
      // yields 1 and match 0.5 about 1.41.
      return std::pow(2.0f, logW + (logH - logW) * m);
    }
  }
  return 1;
}

void CanvasGroup::OnEnable() { GetWorld().Service<UiSystem>().Register(this); }
void CanvasGroup::OnDisable() { GetWorld().Service<UiSystem>().Unregister(this); }

GroupState EffectiveGroupState(const SceneObject& object) {
  GroupState s;
  // Enabled groups are registered with the UI service; without any there is nothing to walk.
  const UiSystem* ui = object.GetWorld().FindService<UiSystem>();
  if (ui == nullptr || !ui->HasCanvasGroups()) return s;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    const std::vector<Ref<CanvasGroup>>* groups = ui->CanvasGroupsOn(*o);
    if (groups == nullptr) continue;
    for (const Ref<CanvasGroup>& ref : *groups) {
      CanvasGroup* g = ref.Get();
      if (g == nullptr) continue;
      if (!g->Enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // Acted on after the loop, so other groups on this same object still count.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace eng
