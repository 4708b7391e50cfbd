/*
 * Translates between input enum values and the text names used for them. Two constant tables,
 * indexed by enum value, drive both directions: the name functions index them directly, while the
 * parsers lower-case the input, try short aliases first and then scan a table. Mouse buttons have
 * no table and are matched by word alone. Text that matches nothing yields nullopt, and nothing
 * here keeps mutable state.
 */
#include "platform/input/Keys.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {

// Entry i names the Key whose value is i, so the order must follow the enum exactly. A key
// inserted in the enum but not here shifts every later name by one, and the array size cannot
// catch it: a missing tail entry is simply an empty view.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "none",      "a",           "b",           "c",
    "d",         "e",           "f",           "g",
    "h",         "i",           "j",           "k",
    "l",         "m",           "n",           "o",
    "p",         "q",           "r",           "s",
    "t",         "u",           "v",           "w",
    "x",         "y",           "z",           "digit0",
    "digit1",    "digit2",      "digit3",      "digit4",
    "digit5",    "digit6",      "digit7",      "digit8",
    "digit9",    "space",       "enter",       "escape",
    "backspace", "tab",         "delete",      "insert",
    "home",      "end",         "pageUp",      "pageDown",
    "leftArrow", "rightArrow",  "upArrow",     "downArrow",
    "leftShift", "rightShift",  "leftCtrl",    "rightCtrl",
    "leftAlt",   "rightAlt",    "minus",       "equals",
    "comma",     "period",      "slash",       "backslash",
    "semicolon", "quote",       "leftBracket", "rightBracket",
    "backquote", "numpadEnter", "numpad0",     "numpad1",
    "numpad2",   "numpad3",     "numpad4",     "numpad5",
    "numpad6",   "numpad7",     "numpad8",     "numpad9",
    "f1",        "f2",          "f3",          "f4",
    "f5",        "f6",          "f7",          "f8",
    "f9",        "f10",         "f11",         "f12",
};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kButtonNames = {
    "buttonSouth", "buttonEast",   "buttonWest",    "buttonNorth",    "dpadUp",          "dpadDown", "dpadLeft",
    "dpadRight",   "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress", "start",    "select",
};

// The cast to unsigned char is required because std::tolower has undefined behaviour for negative
// values other than EOF, which a signed char holding a non-ASCII byte would produce.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  // A negative value becomes a huge size_t, so this one comparison rejects both ends of the range.
  // Key::Count also gives "none".
  return i < kKeyNames.size() ? kKeyNames[i] : "none";
}

std::optional<Key> ParseKey(std::string_view name) {
  std::string n = Lower(name);
  if (n.empty()) return std::nullopt;
  if (n.size() == 1) {
    char c = n[0];
    // Relies on A..Z being contiguous in the enum: "c" gives A + 2, that is 1 + 2 = 3, Key::C.
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    if (c == ' ') return Key::Space;
  }
  if (n == "return") return Key::Enter;
  if (n == "esc") return Key::Escape;
  if (n == "up") return Key::UpArrow;
  if (n == "down") return Key::DownArrow;
  if (n == "left") return Key::LeftArrow;
  if (n == "right") return Key::RightArrow;
  // Starts at 1 so that "none" does not parse as a key. Table names are lowered too, since entries
  // such as "pageUp" hold capitals.
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (Lower(kKeyNames[i]) == n) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
  auto i = static_cast<size_t>(button);
  return i < kButtonNames.size() ? kButtonNames[i] : "none";
}

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
  std::string n = Lower(name);
  if (n == "a") return GamepadButton::A;
  if (n == "b") return GamepadButton::B;
  if (n == "x") return GamepadButton::X;
  if (n == "y") return GamepadButton::Y;
  if (n == "south") return GamepadButton::South;
  if (n == "east") return GamepadButton::East;
  if (n == "west") return GamepadButton::West;
  if (n == "north") return GamepadButton::North;
  // Unlike the key table, index 0 is a real button here (buttonSouth), so the scan includes it.
  for (size_t i = 0; i < kButtonNames.size(); ++i)
    if (Lower(kButtonNames[i]) == n) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

std::optional<MouseButton> ParseMouseButton(std::string_view name) {
  std::string n = Lower(name);
  if (n == "left") return MouseButton::Left;
  if (n == "right") return MouseButton::Right;
  if (n == "middle") return MouseButton::Middle;
  return std::nullopt;
}

}  // namespace eng
