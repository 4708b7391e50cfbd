#pragma once
// Keyboard keys, mouse buttons and gamepad controls, with the names scripts and scenario
// files use for them ("a", "escape", "leftArrow", "buttonSouth", ...).
#include <optional>
#include <string_view>

namespace eng {

// The key and button lists keep one row per family.
// clang-format off
enum class Key {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket, Backquote,
  NumpadEnter, Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2, Count };

// Face buttons by compass direction, with the letter names of the common layout as aliases
// (A is the south button, B east, X west, Y north).
enum class GamepadButton {
  South = 0, East, West, North,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftShoulder, RightShoulder,
  LeftStickPress, RightStickPress,
  Start, Select,
  Count,
  A = South, B = East, X = West, Y = North,
};

// clang-format on

enum class GamepadStick { Left = 0, Right = 1 };
enum class GamepadTrigger { Left = 0, Right = 1 };

// Lower-camel names: "a", "digit1", "space", "enter", "escape", "leftArrow", "f1", ...
std::string_view KeyName(Key key);
// Case-insensitive; also accepts "return" for Enter, "esc" for Escape, "up"/"down"/"left"/
// "right" for the arrows and single characters "a".."z", "0".."9".
std::optional<Key> ParseKey(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);
// Accepts the compass names ("buttonSouth" or "south"), the letters ("a", "b", "x", "y"),
// "dpadUp", "leftShoulder", "start", ...; case-insensitive.
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
std::optional<MouseButton> ParseMouseButton(std::string_view name);

}  // namespace eng
