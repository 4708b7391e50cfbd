#pragma once
// Toggle: an on/off widget. A left click or a submit flips it (when active and interactable);
// its graphic (the check mark) is shown while on - faded over 0.1 s of real time with the
// Fade transition, at once with None. SetIsOn notifies onValueChanged when the value changed;
// SetIsOnWithoutNotify never does.
//
// ToggleGroup: at most one toggle of the group on. Turning one on turns the others off
// (notifying them when the change was notified). Without allowSwitchOff the group keeps one
// on: turning the only on toggle off leaves it on, and an enabled group with toggles but none
// on turns its first toggle on.
#include <vector>

#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  enum class ToggleTransition { None, Fade };

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;
  EventList<bool> onValueChanged;
  // Told of every change of the state, notified or not: for the widget's own look (a switch's
  // knob), which must show the state however it was set.
  EventList<bool> onStateChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void InternalToggle();
  void PlayEffect(bool instant);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  ToggleGroup() = default;
  // Copies the settings; the copy's toggles register with it as they are enabled.
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  // Turns every other registered toggle off.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  // Without allowSwitchOff and with no toggle on, turns the first registered toggle on.
  void EnsureValidState();

  void RegisterToggle(Toggle& t);
  void UnregisterToggle(Toggle& t);
  std::vector<Toggle*> Toggles() const;

  void Start() override;
  void OnEnable() override;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
