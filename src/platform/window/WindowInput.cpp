/*
 * Translates SDL events into calls on the InputSource and into phone motion. Handle takes one
 * event at a time: pointer, key and gamepad changes go straight to the source, while mouse look,
 * held movement keys, the right stick and the function-key requests are also kept here as state.
 * The Take methods read that state once per frame, and clear what was gathered but not what is
 * still held. Call SetScreenMapping whenever the window or screen size changes, since pointer
 * positions are scaled by it.
 */
#include "platform/window/WindowInput.h"

#include <SDL.h>

#include <cmath>
#include <optional>

namespace eng {

namespace {

// The ranges are mapped by offset: SDL_SCANCODE_D is three past A, so it becomes Key::A + 3. This
// relies on Key listing its letters, digits, function keys and numpad digits consecutively in
// SDL's order. A key without a counterpart gives nullopt, and Handle drops it.
std::optional<Key> MapKey(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Numpad1) + (s - SDL_SCANCODE_KP_1));
  switch (s) {
    // SDL places 0 after 9, on the keypad too, so the zeros fall outside the ranges above.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_KP_0: return Key::Numpad0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_KP_ENTER: return Key::NumpadEnter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    // The system back key of phones and some keyboards acts as Escape.
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    default: return std::nullopt;
  }
}

// Face buttons are named by position, so SDL's A, the lowest one, becomes South whatever is
// printed on the pad.
std::optional<GamepadButton> MapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
    default: return std::nullopt;
  }
}

// Scales a raw axis to -1..1. The clamp is needed because -32768 / 32767 lies slightly below -1. A
// raw 3000 gives about 0.09 and is cut to 0, while 16384 gives about 0.5. Values past the dead
// zone are not rescaled, so output jumps from 0 to about 0.12.
float Axis(Sint16 v) {
  float f = static_cast<float>(v) / 32767.0f;
  f = f < -1 ? -1 : (f > 1 ? 1 : f);
  return std::fabs(f) < 0.12f ? 0.0f : f;  // dead zone
}

}  // namespace

// A size of zero or less becomes 1, which keeps the divisions in ToScreen finite, for instance
// while a window is minimised.
void WindowInput::SetScreenMapping(int windowW, int windowH, int screenW, int screenH) {
  windowW_ = static_cast<float>(windowW > 0 ? windowW : 1);
  windowH_ = static_cast<float>(windowH > 0 ? windowH : 1);
  screenW_ = static_cast<float>(screenW > 0 ? screenW : 1);
  screenH_ = static_cast<float>(screenH > 0 ? screenH : 1);
}

// Scales each axis on its own and flips y. In a 540 x 960 window showing a 1080 x 1920 screen, the
// point (135, 240) becomes (270, 1440).
Vec2 WindowInput::ToScreen(float x, float y) const {
  return {x * screenW_ / windowW_, (windowH_ - y) * screenH_ / windowH_};
}

void WindowInput::Handle(const void* ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  // The mirrored finger sits at centre * 2 - p: on a 1080 x 1920 screen a finger at (270, 1440)
  // puts the second at (810, 480).
  Vec2 centre{screenW_ * 0.5f, screenH_ * 0.5f};
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      Vec2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      source_.MouseMove(p);
      if (fingerDown_) {
        source_.TouchMove(0, p);
        if (secondFinger_) source_.TouchMove(1, centre * 2.0f - p);
      }
      if (looking_) {
        // Look uses the relative motion in window pixels, unscaled, and sums it because several
        // events can arrive between two TakeMotion calls.
        lookDx_ += static_cast<float>(e.motion.xrel);
        lookDy_ += static_cast<float>(e.motion.yrel);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // real touches arrive as finger events
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      source_.MouseMove(p);
      if (e.button.button == SDL_BUTTON_LEFT) {
        source_.SetMouseButton(MouseButton::Left, down);
        if (down && !fingerDown_) {
          fingerDown_ = true;
          source_.TouchDown(0, p);
          // Ctrl is sampled only at the press. Letting go of it during the drag keeps the second
          // finger down, so its TouchDown still gets a matching TouchUp.
          secondFinger_ = (SDL_GetModState() & KMOD_CTRL) != 0;
          if (secondFinger_) source_.TouchDown(1, centre * 2.0f - p);
        } else if (!down && fingerDown_) {
          fingerDown_ = false;
          source_.TouchUp(0, p);
          // The flag is cleared only after this test, or finger 1 would stay down.
          if (secondFinger_) source_.TouchUp(1, centre * 2.0f - p);
          secondFinger_ = false;
        }
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        source_.SetMouseButton(MouseButton::Right, down);
        looking_ = down;
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        source_.SetMouseButton(MouseButton::Middle, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL: source_.MouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A real touch screen: finger ids from 10 on, clear of the mouse's fingers.
      int id = 10 + static_cast<int>(e.tfinger.fingerId % 1000);
      // SDL gives finger positions as fractions of the window from 0 to 1, so they need only the
      // screen size and the y flip, not ToScreen.
      Vec2 p{e.tfinger.x * screenW_, (1.0f - e.tfinger.y) * screenH_};
      if (e.type == SDL_FINGERDOWN) source_.TouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION) source_.TouchMove(id, p);
      else source_.TouchUp(id, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Scancode s = e.key.keysym.scancode;
      const SDL_Scancode moveCodes[6] = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S,
                                         SDL_SCANCODE_D, SDL_SCANCODE_Q, SDL_SCANCODE_E};
      // Movement keys are recorded here and also reach the source through SetKey below, so the
      // game sees W as a key as well as the phone moving.
      for (int i = 0; i < 6; ++i)
        if (s == moveCodes[i]) moveKeys_[i] = down;
      if (s == SDL_SCANCODE_Z) rollKeys_[0] = down;
      if (s == SDL_SCANCODE_C) rollKeys_[1] = down;
      // The repeat test makes a held key count as one request. The same holds for the two keys
      // below.
      if (down && e.key.repeat == 0 && s == SDL_SCANCODE_F12) screenshot_ = true;
      if (down && e.key.repeat == 0 && s == SDL_SCANCODE_F3) overlay_ = true;
      if (down && e.key.repeat == 0 && s == SDL_SCANCODE_F4) ++turns_;
      // Auto-repeat stops here, so the source gets one press and one release per keystroke.
      if (e.key.repeat != 0) break;
      if (auto k = MapKey(s)) source_.SetKey(*k, down);
      break;
    }
    case SDL_TEXTINPUT: source_.TypeText(e.text.text); break;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added pad, which is a device index; the remove, button and axis events carry the
      // instance id instead. The id is therefore looked up here and used as the key of both maps.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (pad == nullptr) break;
      int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(instance)) break;
      const char* name = SDL_GameControllerName(pad);
      pads_[instance] = source_.AddDevice(DeviceKind::Gamepad, name ? name : "Gamepad");
      padHandles_[instance] = pad;
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      // Events for a pad that was not registered are ignored, here and in the button and axis
      // cases.
      if (it == pads_.end()) break;
      source_.RemoveDevice(it->second);
      SDL_GameControllerClose(static_cast<SDL_GameController*>(padHandles_[it->first]));
      padHandles_.erase(it->first);
      // Erased last, because the lines above still read the entry through it.
      pads_.erase(it);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(e.cbutton.which);
      if (it == pads_.end()) break;
      if (auto b = MapButton(e.cbutton.button))
        source_.GamepadButton(it->second, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) break;
      SDL_GameController* pad = static_cast<SDL_GameController*>(padHandles_[it->first]);
      // Reads the pad's current state rather than the event's value: an event names one axis, but
      // a stick is reported as an x, y pair.
      auto read = [&](SDL_GameControllerAxis a) { return Axis(SDL_GameControllerGetAxis(pad, a)); };
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
          // SDL's stick y grows downwards, so it is negated to make up positive.
          source_.GamepadStick(it->second, GamepadStick::Left,
                               {read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY)});
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
          // Kept as well as forwarded, because SDL sends axis events only on a change, while a
          // stick held still must go on turning the phone in TakeMotion. The field is shared, so
          // the pad that moved last sets it.
          rightStick_ = {read(SDL_CONTROLLER_AXIS_RIGHTX), -read(SDL_CONTROLLER_AXIS_RIGHTY)};
          source_.GamepadStick(it->second, GamepadStick::Right, rightStick_);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          source_.GamepadTrigger(it->second, GamepadTrigger::Left,
                                 std::max(0.0f, read(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          source_.GamepadTrigger(it->second, GamepadTrigger::Right,
                                 std::max(0.0f, read(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
          break;
        default: break;
      }
      break;
    }
    default: break;
  }
}

// Mouse look is a distance and is not scaled by dt, while the stick and keys are rates and are. At
// the default settings 40 pixels turn 10 degrees, and a full stick over 0.02 s adds 2.4.
PhoneMotion WindowInput::TakeMotion(float dt) {
  PhoneMotion m;
  m.yawDegrees = lookDx_ * lookDegreesPerPixel + rightStick_.x * stickDegreesPerSecond * dt;
  // The signs differ because mouse y grows downwards and the stored stick y upwards; pushing
  // either up makes the pitch negative, which looks up.
  m.pitchDegrees = lookDy_ * lookDegreesPerPixel - rightStick_.y * stickDegreesPerSecond * dt;
  // Cleared so that the next frame does not apply the same mouse travel again. Held keys and the
  // stick stay, as they describe a lasting state.
  lookDx_ = lookDy_ = 0;
  // Z and C held together cancel out, as do opposite movement keys below.
  m.rollDegrees = (static_cast<float>(rollKeys_[1]) - static_cast<float>(rollKeys_[0])) * rollDegreesPerSecond * dt;
  Vec3 dir{static_cast<float>(moveKeys_[3]) - static_cast<float>(moveKeys_[1]),
           static_cast<float>(moveKeys_[5]) - static_cast<float>(moveKeys_[4]),
           static_cast<float>(moveKeys_[0]) - static_cast<float>(moveKeys_[2])};
  // Normalising keeps diagonals from being faster: W alone or W with D both cover 0.016 m in 0.02
  // s at the default speed.
  m.move = dir.Normalized() * (moveMetresPerSecond * dt);
  return m;
}

// Turns are counted rather than flagged, so two presses of F4 within a frame give 2 and neither is
// lost.
int WindowInput::TakeTurns() {
  int r = turns_;
  turns_ = 0;
  return r;
}

bool WindowInput::TakeScreenshotRequest() {
  bool r = screenshot_;
  screenshot_ = false;
  return r;
}

// A flag, not a count: two presses between calls give a single toggle.
bool WindowInput::TakeOverlayToggle() {
  bool r = overlay_;
  overlay_ = false;
  return r;
}

}  // namespace eng
