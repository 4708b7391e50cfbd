#pragma once
// A two-axis input action with bindings: composites of four keys (up, down, left, right),
// gamepad sticks and the d-pad. Read once per frame from the input snapshot; the binding with
// the largest deflection wins (bindings are not added up). An action owns no state of the
// input facility: it is a plain value that components keep among their settings.
#include <string>
#include <vector>

#include "platform/input/Keys.h"
#include "platform/math/Vec.h"

namespace eng {

class Input;

struct InputBinding {
  enum class Kind { KeyComposite, Stick, Dpad };
  Kind kind = Kind::KeyComposite;
  Key up = Key::None, down = Key::None, left = Key::None, right = Key::None;
  GamepadStick stick = GamepadStick::Left;
  // Radial dead zone of a stick binding: lengths below min read 0, above max read 1, and the
  // range between is stretched to [0, 1].
  float deadzoneMin = 0.125f;
  float deadzoneMax = 0.925f;
};

class InputAction {
 public:
  InputAction() = default;
  explicit InputAction(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // A key composite: each held key adds its unit direction; the sum is normalised, so a
  // diagonal has length 1 and opposite keys cancel.
  InputAction& AddKeys(Key up, Key down, Key left, Key right);
  InputAction& AddArrowKeys() { return AddKeys(Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow); }
  InputAction& AddWasd() { return AddKeys(Key::W, Key::S, Key::A, Key::D); }
  InputAction& AddStick(GamepadStick stick, float deadzoneMin = 0.125f, float deadzoneMax = 0.925f);
  InputAction& AddDpad();
  const std::vector<InputBinding>& Bindings() const { return bindings_; }
  int BindingCount() const { return static_cast<int>(bindings_.size()); }

  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool Enabled() const { return enabled_; }

  // The value this frame; zero while disabled or without bindings. Stick bindings read the
  // current gamepad.
  Vec2 ReadValue(const Input& input) const;

 private:
  std::string name_;
  std::vector<InputBinding> bindings_;
  bool enabled_ = false;
};

}  // namespace eng
