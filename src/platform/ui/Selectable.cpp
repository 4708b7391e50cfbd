/*
 * Drives the look and the directional navigation of a selectable control. Pointer, selection and
 * enable events update three flags; CurrentSelectionState turns these and the interactable state
 * into one SelectionState, and Evaluate passes changes on to DoStateTransition, which tints, swaps
 * a sprite or fires an animation trigger. Move events take a separate path: OnMove finds a
 * neighbour, by explicit link or by FindSelectable's geometric search, and Navigate asks the
 * EventSystem to select it. Selectables take part in that search while they are registered with
 * UiSystem, from OnEnable to OnDisable.
 */
#include "platform/ui/Selectable.h"

#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

const char* ToString(SelectionState state) {
  switch (state) {
    case SelectionState::Normal: return "Normal";
    case SelectionState::Highlighted: return "Highlighted";
    case SelectionState::Pressed: return "Pressed";
    case SelectionState::Selected: return "Selected";
    case SelectionState::Disabled: return "Disabled";
  }
  return "Unknown";
}

// Copies configuration only. The pointer and selection flags, the applied state and the last
// trigger belong to the original's current interaction and are not carried over.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      navigation(other.navigation),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      triggers_(other.triggers_) {}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) {
    EventSystem* es = EventSystem::Current(GetWorld());
    // A control that can no longer be used gives up the selection, unless the EventSystem is
    // already in the middle of changing it.
    if (es != nullptr && es->CurrentSelectedGameObject() == &Owner() && !es->AlreadySelecting())
      es->SetSelectedGameObject(nullptr);
  }
  Evaluate(false);
}

bool Selectable::IsInteractable() const { return interactable_ && EffectiveGroupState(Owner()).interactable; }

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  // Forced because the state is the same while its look has changed; Evaluate would otherwise
  // return early. The other look setters do likewise.
  Evaluate(false, true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  Evaluate(false, true);
}

void Selectable::SetSpriteState(const SpriteState& s) {
  spriteState_ = s;
  Evaluate(false, true);
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& t) {
  triggers_ = t;
  Evaluate(false, true);
}

// The order of the tests is the priority. A pressed control stays Pressed when the pointer slides
// off it, and a selected one under the pointer reads Selected, not Highlighted.
SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::Current(GetWorld());
  // Does nothing while a selection change is in progress, so calling this from a selection handler
  // has no effect.
  if (es == nullptr || es->AlreadySelecting()) return;
  es->SetSelectedGameObject(&Owner());
}

void Selectable::Awake() {
  // A graphic that was assigned beforehand is kept; the object's own one is just a fallback.
  if (targetGraphic.Get() == nullptr)
    if (Graphic* g = GetComponent<Graphic>()) targetGraphic = Ref<Graphic>(g);
}

void Selectable::OnEnable() {
  GetWorld().Service<UiSystem>().Register(this);
  EventSystem* es = EventSystem::Current(GetWorld());
  // Read afresh from the EventSystem, because OnDisable clears the flag and the object may already
  // be the selected one.
  hasSelection_ = es != nullptr && es->CurrentSelectedGameObject() == &Owner();
  Evaluate(true, true);
}

void Selectable::OnDisable() {
  GetWorld().Service<UiSystem>().Unregister(this);
  pointerInside_ = false;
  pointerDown_ = false;
  hasSelection_ = false;
  // Called directly because Evaluate would work out the state again and could come up with
  // Disabled. Clearing applied_ afterwards makes the next Evaluate apply its state even if it
  // equals appliedState_.
  DoStateTransition(SelectionState::Normal, true);
  applied_ = false;
}

// Polling picks up changes that arrive without an event here, such as a group above turning
// non-interactable.
void Selectable::Update() { Evaluate(false); }

void Selectable::Evaluate(bool instant, bool force) {
  SelectionState state = CurrentSelectionState();
  if (applied_ && state == appliedState_ && !force) return;
  // Returns before recording the state, so a change made while the object is inactive stays
  // pending and is applied by a later call.
  if (!Owner().ActiveInHierarchy()) return;
  DoStateTransition(state, instant);
  appliedState_ = state;
  applied_ = true;
}

// Null when there is no target graphic or when it is some other kind of Graphic.
Image* Selectable::TargetImage() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

// Works in two steps: the first switch gathers the tint, sprite and trigger for the state, and the
// second uses the one that the transition type calls for.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!Owner().ActiveInHierarchy()) return;
  Color tint;
  std::shared_ptr<Sprite> sprite;
  const std::string* trigger = nullptr;
  switch (state) {
    // Normal sets no sprite, so under SpriteSwap the override is reset to null.
    case SelectionState::Normal:
      tint = colors_.normalColor;
      trigger = &triggers_.normalTrigger;
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = spriteState_.highlightedSprite;
      trigger = &triggers_.highlightedTrigger;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = spriteState_.pressedSprite;
      trigger = &triggers_.pressedTrigger;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      sprite = spriteState_.selectedSprite;
      trigger = &triggers_.selectedTrigger;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = spriteState_.disabledSprite;
      trigger = &triggers_.disabledTrigger;
      break;
  }
  switch (transition_) {
    case Transition::None: break;
    case Transition::ColorTint:
      if (Graphic* g = targetGraphic.Get())
        g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
      break;
    case Transition::SpriteSwap:
      if (Image* image = TargetImage()) image->overrideSprite = sprite;
      break;
    case Transition::Animation: {
      // Recorded before the Animator checks, so the name is kept even when there is no animator to
      // receive it.
      lastTrigger_ = *trigger;
      Animator* animator = GetComponent<Animator>();
      if (animator == nullptr || !animator->IsActiveAndEnabled() || trigger->empty()) break;
      // Clears triggers that were set earlier but not yet consumed; otherwise a quick run of state
      // changes could play an outdated one later. Names the animator does not have are passed
      // over.
      for (const std::string* name :
           {&triggers_.normalTrigger, &triggers_.highlightedTrigger, &triggers_.pressedTrigger,
            &triggers_.selectedTrigger, &triggers_.disabledTrigger})
        if (animator->HasParameter(*name)) animator->ResetTrigger(*name);
      animator->SetTrigger(*trigger);
      break;
    }
  }
}

namespace {

Vec3 PointOnRectEdge(const RectTransform* rect, Vec2 dir) {
  if (rect == nullptr) return {};
  // Scales the larger component to 1 so that the point lands on the border. For a 100 by 40
  // rectangle, (0.6, 0.8) becomes (0.75, 1), which is (37.5, 20) from the centre. A zero direction
  // is left alone, avoiding a division by zero, and gives the centre.
  if (!(dir == Vec2{0, 0})) dir = dir / std::max(std::fabs(dir.x), std::fabs(dir.y));
  Rect r = rect->GetRect();
  Vec2 c = r.Center();
  return {c.x + r.width * dir.x * 0.5f, c.y + r.height * dir.y * 0.5f, 0};
}

}  // namespace

Selectable* Selectable::FindSelectable(Vec3 direction) const {
  Vec3 dir = direction.Normalized();
  const Transform& t = GetTransform();
  // The edge point is computed in local space, so the world direction has to be turned back by
  // this object's rotation first.
  Vec3 localDir = Quat::Inverse(t.Rotation()) * dir;
  Vec3 pos = t.TransformPoint(PointOnRectEdge(GetComponent<RectTransform>(), localDir.xy()));
  bool wrap = navigation.wrapAround &&
              (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Vertical);
  float best = 0;
  Selectable* pick = nullptr;
  float farthest = 0;
  Selectable* wrapPick = nullptr;
  for (Selectable* sel : GetWorld().Service<UiSystem>().Selectables()) {
    // Disabled controls and those with navigation mode None cannot be reached by the search,
    // though an explicit link can still name them.
    if (sel == this || !sel->IsInteractable() || sel->navigation.mode == Navigation::Mode::None) continue;
    const RectTransform* rect = sel->GetComponent<RectTransform>();
    Vec3 centre = rect != nullptr ? Vec3(rect->GetRect().Center(), 0) : Vec3{};
    Vec3 to = sel->GetTransform().TransformPoint(centre) - pos;
    float dot = Vec3::Dot(dir, to);
    // Candidates beside or behind the start point stop here. That includes one exactly at pos,
    // whose zero length would otherwise be a divisor below.
    if (dot <= 0) {
      // Wrapping goes to the selectable farthest the other way.
      if (wrap && -dot > farthest) {
        farthest = -dot;
        wrapPick = sel;
      }
      continue;
    }
    // Equals the cosine of the angle divided by the distance, so it favours both near and
    // well-aligned targets. Moving right, an offset of (100, 0) scores 0.01 and beats the nearer
    // (60, 60), which scores about 0.0083.
    float score = dot / to.SqrMagnitude();
    // The strict comparison leaves a tie with the candidate listed first.
    if (score > best) {
      best = score;
      pick = sel;
    }
  }
  // The wrap target is used when nothing lies ahead, so wrapping does not compete with ordinary
  // neighbours.
  return pick != nullptr ? pick : wrapPick;
}

Selectable* Selectable::FindSelectableOnLeft() const {
  // An explicit link is final: if it is empty the result is null, with no geometric search
  // instead.
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.Get();
  // The direction follows the control's own rotation, so left on a rotated control means its own
  // left side. Vertical and None modes give null here.
  if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(GetTransform().Rotation() * Vec3::Left());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.Get();
  if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(GetTransform().Rotation() * Vec3::Right());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.Get();
  if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(GetTransform().Rotation() * Vec3::Up());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.Get();
  if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(GetTransform().Rotation() * Vec3::Down());
  return nullptr;
}

void Selectable::Navigate(AxisEventData& e, Selectable* target) {
  // Explicit links come here unfiltered, so an inactive or disabled target is turned away at this
  // point.
  if (target == nullptr || !target->IsActiveAndEnabled()) return;
  if (EventSystem* es = EventSystem::Current(GetWorld()); es != nullptr && !es->AlreadySelecting()) {
    // The event is marked used just when the selection is really being moved; otherwise it is left
    // as it came.
    e.Use();
    es->SetSelectedGameObject(&target->Owner());
  }
}

void Selectable::OnMove(AxisEventData& e) {
  switch (e.moveDir) {
    case MoveDirection::Left: Navigate(e, FindSelectableOnLeft()); break;
    case MoveDirection::Right: Navigate(e, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(e, FindSelectableOnUp()); break;
    case MoveDirection::Down: Navigate(e, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  Evaluate(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsLeft(e)) return;
  // Mode None also opts the control out of being selected by a click, but it can still show
  // Pressed.
  if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
    if (EventSystem* es = EventSystem::Current(GetWorld()); es != nullptr && !es->AlreadySelecting())
      es->SetSelectedGameObject(&Owner());
  }
  // Set even when the control is not interactable; CurrentSelectionState tests that first and
  // keeps reporting Disabled.
  pointerDown_ = true;
  Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (!IsLeft(e)) return;
  pointerDown_ = false;
  Evaluate(false);
}

// Follows the EventSystem's notification instead of setting the flag where selection is requested,
// so hasSelection_ reflects selections made from elsewhere too.
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  Evaluate(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  Evaluate(false);
}

}  // namespace eng
