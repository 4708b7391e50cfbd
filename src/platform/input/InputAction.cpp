/*
 * Turns a list of bindings into one two-axis value. The Add methods append a filled-in binding and
 * return the action, so calls chain. ReadValue asks ReadBinding for the vector of each binding in
 * turn and keeps the longest.
 */
#include "platform/input/InputAction.h"

#include "platform/input/Input.h"

namespace eng {

InputAction& InputAction::AddKeys(Key up, Key down, Key left, Key right) {
  InputBinding b;
  b.kind = InputBinding::Kind::KeyComposite;
  b.up = up;
  b.down = down;
  b.left = left;
  b.right = right;
  bindings_.push_back(b);
  return *this;
}

InputAction& InputAction::AddStick(GamepadStick stick, float deadzoneMin, float deadzoneMax) {
  InputBinding b;
  b.kind = InputBinding::Kind::Stick;
  b.stick = stick;
  b.deadzoneMin = deadzoneMin;
  b.deadzoneMax = deadzoneMax;
  bindings_.push_back(b);
  return *this;
}

InputAction& InputAction::AddDpad() {
  InputBinding b;
  b.kind = InputBinding::Kind::Dpad;
  bindings_.push_back(b);
  return *this;
}

namespace {

Vec2 ReadBinding(const InputBinding& b, const Input& input) {
  switch (b.kind) {
    case InputBinding::Kind::KeyComposite: {
      Vec2 v;
      if (b.up != Key::None && input.KeyHeld(b.up)) v.y += 1;
      if (b.down != Key::None && input.KeyHeld(b.down)) v.y -= 1;
      if (b.left != Key::None && input.KeyHeld(b.left)) v.x -= 1;
      if (b.right != Key::None && input.KeyHeld(b.right)) v.x += 1;
      return v.Normalized();
    }
    case InputBinding::Kind::Stick: {
      const Gamepad* g = input.CurrentGamepad();
      if (g == nullptr) return {};
      Vec2 v = g->Stick(b.stick);
      float m = v.Magnitude();
      // The second test matters when deadzoneMin is 0: a centred stick would otherwise reach the
      // division by m below.
      if (m < b.deadzoneMin || m <= 0) return {};
      float range = b.deadzoneMax - b.deadzoneMin;
      // With the default limits a length of 0.525 gives (0.525 - 0.125) / 0.8 = 0.5. An empty or
      // inverted range has no ramp, so it reads full deflection.
      float scaled = range > 0 ? mathf::Clamp01((m - b.deadzoneMin) / range) : 1.0f;
      // Dividing by m keeps the direction and makes the length equal to scaled.
      return v * (scaled / m);
    }
    case InputBinding::Kind::Dpad: {
      const Gamepad* g = input.CurrentGamepad();
      return g == nullptr ? Vec2{} : g->Dpad().Normalized();
    }
  }
  return {};
}

}  // namespace

Vec2 InputAction::ReadValue(const Input& input) const {
  if (!enabled_) return {};
  Vec2 best;
  float bestMagnitude = 0;
  for (const auto& b : bindings_) {
    Vec2 v = ReadBinding(b, input);
    float m = v.SqrMagnitude();
    // Strictly greater, so on a tie the binding added first wins.
    if (m > bestMagnitude) {
      best = v;
      bestMagnitude = m;
    }
  }
  return best;
}

}  // namespace eng
