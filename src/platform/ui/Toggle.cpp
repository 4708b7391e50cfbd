/*
 * Keeps each toggle's on/off state in step with its group, its check mark and its listeners.
 * Clicks, submits and the public setters end in Set, which writes the state, lets an active group
 * overrule it or turn the others off, then starts the fade and calls the listeners. The group
 * works back through the same setters, so a toggle it turns off takes the same path. Membership
 * follows enabling: OnEnable registers a toggle and OnDisable removes it.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace eng {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  group_ = Ref<ToggleGroup>(group);
  // A toggle that is not active only stores the group here; OnEnable registers it later.
  if (group != nullptr && IsActiveAndEnabled()) group->RegisterToggle(*this);
  // Joining a group while on turns the group's other toggles off.
  if (group != nullptr && isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(*this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->RegisterToggle(*this);
  PlayEffect(true);
}

// Settings written after the component was added (the check mark) are in place by now.
void Toggle::Start() { PlayEffect(true); }

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
  // Equal values stop here, which also ends the calls that travel between toggle and group.
  if (isOn_ == on) return;
  isOn_ = on;
  ToggleGroup* g = group_.Get();
  // isOn_ is already written when the group is asked. When A goes on and turns B off, B's own Set
  // finds A on and lets B stay off.
  if (g != nullptr && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // A group that allows no switch-off keeps its only on toggle on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  onStateChanged.Invoke(isOn_);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::InternalToggle() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
  Graphic* g = graphic.Get();
  if (g == nullptr) return;
  g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!IsLeft(e)) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->IsOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // With switch-off forbidden, the last on toggle would turn itself back on in Set, so the rule is
  // lifted for the loop and then restored.
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (Toggle* t : Toggles()) {
    if (t == &toggle) continue;
    notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> all = Toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
    all.front()->SetIsOn(true);
    NotifyToggleOn(*all.front());
  }
  // More than one on (set before they joined): keep the first.
  std::vector<Toggle*> on = ActiveToggles();
  // The first is the earliest registered: with B and C on in the order A, B, C, B stays on.
  if (on.size() > 1) NotifyToggleOn(*on.front());
}

void ToggleGroup::RegisterToggle(Toggle& t) {
  for (auto& r : toggles_)
    if (r.Get() == &t) return;
  toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
  // References whose toggle is gone are dropped in the same pass.
  std::erase_if(toggles_, [&t](const Ref<Toggle>& r) { return r.Get() == &t || r.Get() == nullptr; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.Get()) out.push_back(t);
  return out;
}

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() {
  // Before Start has run the check is left to Start, so toggles enabled in between can register
  // first.
  if (Started()) EnsureValidState();
}

}  // namespace eng
